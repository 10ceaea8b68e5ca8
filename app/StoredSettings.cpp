#include "StoredSettings.h"

#include "DVCommand.h"
#include "DefaultParams.h"
#include "X264Command.h"
#include "X265Command.h"

namespace {

using S = TStoredSetting;

S Place(S::Type type, const char* entry)
{
    return {type, "", entry, {}, false, nullptr, nullptr, nullptr, {}};
}

// A page's option: kept by its presets.
S Option(S::Type type, const char* control, const char* defaultText)
{
    return {type, control, nullptr, QString::fromLatin1(defaultText), true, nullptr, nullptr, nullptr, {}};
}

// A list's choice, its default the row the list starts on.
S Row(const char* control, int row)
{
    return Option(S::ItemIndex, control, QByteArray::number(row).constData());
}

// A path of the machine or the job: empty on a first run unless found on PATH.
S Path(const char* control, const char* onPath = nullptr, const char* emptyTakes = nullptr)
{
    return {S::Text, control, nullptr, {}, false, onPath, emptyTakes, nullptr, {}};
}

S Memo(const char* entry, const char* memo, const QString& defaultText, const char* resetButton,
       const char* resetQuestion)
{
    return {S::NamedText, memo, entry, defaultText, true, nullptr, nullptr, resetButton,
            QString::fromLatin1(resetQuestion)};
}

} // namespace

const std::vector<TStoredSetting>& StoredSettings()
{
    static const std::vector<TStoredSetting> rows = {
        Place(S::Left, "Left"),
        Place(S::Top, "Top"),
        Place(S::PixelsPerInch, "PixelsPerInch"),
        Path("edX264", "x264"),
        Row("cmbDemuxer", X264DefaultRows().demuxer),
        Row("cmbFrameRate264", X264DefaultRows().frameRate),
        Option(S::Checked, "chbSetFPS", "false"),
        Option(S::Checked, "chbFakeInterlaced", "false"),
        Row("cmbSpeed264", X264DefaultRows().speed),
        Option(S::Value, "edBitrate264", "20000"),
        Option(S::Value, "edMaxBitrate264", "40000"),
        Option(S::Value, "edBufsize264", "30000"),
        Row("cmbAspectRation", X264DefaultRows().aspect),
        Option(S::Text, "edTime264", "00:00:00"),
        Option(S::Checked, "chb2pass264", "true"),
        Path("edX265", "x265"),
        Path("edFFmpeg", "ffmpeg"),
        Row("cmbFramerate265", X265DefaultRows().frameRate),
        Row("cmbSpeed265", X265DefaultRows().speed),
        Option(S::Value, "edBitrate265", "50000"),
        Option(S::Value, "edMaxBitrate265", "75000"),
        Option(S::Value, "edBufsize265", "70000"),
        Option(S::Checked, "chb2pass265", "true"),
        Option(S::Checked, "chbHDR", "false"),
        Option(S::Checked, "chbPause264", "true"),
        Option(S::Checked, "chbPause265", "true"),
        Option(S::Text, "edTime265", "00:00:00"),
        Option(S::Checked, "chb2passDV", "true"),
        Option(S::Checked, "chbPauseDV", "true"),
        Row("cmbFramerateDV", DVDefaultFrameRate()),
        Path("edDEE"),
        Path("edDEELicense"),
        Path("edFFMpegDV", nullptr, "edFFmpeg"),
        Option(S::Value, "edFramesFrom", "0"),
        Option(S::Value, "edFramesTo", "75000"),
        Path("edInputDV"),
        Path("edMetadataDV"),
        Path("edOutputBL"),
        Path("edOutputEL"),
        Path("edPythonDV", "python3"),
        Path("edScriptDV"),
        Path("edTempDV"),
        Option(S::Checked, "chbCBR", "false"),
        Option(S::Checked, "chbKeyFramesAuto", "true"),
        Option(S::Value, "edKeyFrames", "24"),
        Row("cmbTune264", X264DefaultRows().tune),
        Row("cmbTune265", X265DefaultRows().tune),
        Option(S::Checked, "rbAudEac3To", "true"),
        Option(S::Checked, "rbAudFFMpeg", "false"),
        Path("edAudEac3To", "eac3to"),
        Path("edAudFFMpeg", nullptr, "edFFmpeg"),
        Option(S::Text, "edAudAdditional", ""),
        Row("cmbAudBitrate", 0), // "-": the tool's own bitrate
        Option(S::Checked, "chbAudPause", "true"),
        Option(S::Checked, "chbGuard264", "true"),
        Option(S::Checked, "chbGuard265", "true"),
        Option(S::Checked, "chbGuardDV", "true"),
        Option(S::Checked, "chbGuardAudio", "true"),
        Option(S::Checked, "chbCheckStream264", "false"),
        Option(S::Checked, "chbCheckStream265", "false"),
        Option(S::Checked, "chbCheckStreamAudio", "false"),
        Memo("OtherParams", "mParams264", kDefaultParams264, "btnResetParams264",
             "Reset other x264 parameters to default?"),
        Memo("OtherParams265", "mParams265", kDefaultParams265, "btnResetParams265",
             "Reset other x265 parameters to default?"),
        Memo("OtherParamsHDR", "mParamsHDR", kDefaultParamsHDR, "btnResetParamsHDR",
             "Reset HDR x265 parameters to default?"),
        Memo("OtherParamsDV", "mParamsDV", kDefaultParamsDV, "btnResetParamsDV",
             "Reset other DV parameters to default?"),
    };
    return rows;
}
