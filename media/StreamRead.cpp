#include "StreamRead.h"

#include "MediaProbe.h"

#include <utility>

namespace {

using Slot = QString TStreamFields::*;

const std::pair<TMediaField, Slot> kFields[] = {
    {{TStreamKind::Video, QStringLiteral("Format")}, &TStreamFields::format},
    {{TStreamKind::Video, QStringLiteral("Format_Profile")}, &TStreamFields::profile},
    {{TStreamKind::Video, QStringLiteral("Format_Level")}, &TStreamFields::level},
    {{TStreamKind::Video, QStringLiteral("Format_Tier")}, &TStreamFields::tier},
    {{TStreamKind::Video, QStringLiteral("Width")}, &TStreamFields::width},
    {{TStreamKind::Video, QStringLiteral("Height")}, &TStreamFields::height},
    {{TStreamKind::Video, QStringLiteral("FrameRate")}, &TStreamFields::frameRate},
    {{TStreamKind::Video, QStringLiteral("BitRate_Maximum")}, &TStreamFields::bitRateMaximum},
    {{TStreamKind::Video, QStringLiteral("BufferSize")}, &TStreamFields::bufferSize},
    {{TStreamKind::Video, QStringLiteral("colour_primaries")}, &TStreamFields::primaries},
    {{TStreamKind::Video, QStringLiteral("transfer_characteristics")}, &TStreamFields::transfer},
    {{TStreamKind::Video, QStringLiteral("matrix_coefficients")}, &TStreamFields::matrix},
    {{TStreamKind::Video, QStringLiteral("HDR_Format")}, &TStreamFields::hdrFormat},
    {{TStreamKind::Video, QStringLiteral("MasteringDisplay_ColorPrimaries")}, &TStreamFields::masteringPrimaries},
    {{TStreamKind::Video, QStringLiteral("MasteringDisplay_Luminance")}, &TStreamFields::masteringLuminance},
    {{TStreamKind::Video, QStringLiteral("MaxCLL")}, &TStreamFields::maxCll},
    {{TStreamKind::Video, QStringLiteral("MaxFALL")}, &TStreamFields::maxFall},
    {{TStreamKind::Audio, QStringLiteral("Format")}, &TStreamFields::audioFormat},
    {{TStreamKind::Audio, QStringLiteral("BitRate")}, &TStreamFields::audioBitRate},
    {{TStreamKind::Audio, QStringLiteral("SamplingRate")}, &TStreamFields::samplingRate},
    {{TStreamKind::Audio, QStringLiteral("Channel(s)")}, &TStreamFields::channels},
    // Last: not a text of the fields, judged as interlaced or not.
    {{TStreamKind::Video, QStringLiteral("ScanType")}, nullptr},
};

} // namespace

TStreamRead ReadStreamFields(const QString& path)
{
    QList<TMediaField> request;
    for (const auto& [field, slot] : kFields)
        request << field;
    TStreamRead result;
    const TMediaRead read = ReadMediaFields(path, request);
    result.status = read.status;
    if (read.status != TMediaReadStatus::Done || read.fields.size() != request.size()) {
        if (read.status == TMediaReadStatus::Done)
            result.status = TMediaReadStatus::Failed;
        return result;
    }
    for (qsizetype i = 0; i < request.size(); ++i)
        if (const Slot slot = kFields[i].second)
            result.fields.*slot = read.fields[i];
    result.fields.interlaced = IsInterlacedScan(read.fields.last());
    return result;
}
