#include "PageRegistry.h"

#include "uPage264.h"
#include "uPage265.h"
#include "uPageAudio.h"
#include "uPageDV.h"

namespace {

template <class Page>
TEncoderPage* Make(TfrmMain& window, const EncoderPageRow& row, QWidget* pages)
{
    return new Page(window, row, pages);
}

} // namespace

const std::vector<EncoderPageRow>& EncoderPageRows()
{
    static const std::vector<EncoderPageRow> rows = {
        {"264", "x264", "Presets264", "x264", "264", 2, "x264:          INPUT OUTPUT", &Make<TPage264>},
        {"265", "x265", "Presets265", "x265", "265", 2, "x265:          INPUT OUTPUT", &Make<TPage265>},
        {"dv", "Dolby Vision", "PresetsDV", "dv", "DV", 3, "Dolby Vision:  INPUT BASE-LAYER ENHANCEMENT-LAYER",
         &Make<TPageDV>},
        {"audio", "Audio", "PresetsAudio", "audio", "Audio", 2, "eac3to/ffmpeg: INPUT OUTPUT", &Make<TPageAudio>},
    };
    return rows;
}

const EncoderPageRow* EncoderPageRowOf(const QString& keyword)
{
    for (const EncoderPageRow& row : EncoderPageRows())
        if (keyword.compare(QLatin1String(row.keyword), Qt::CaseInsensitive) == 0)
            return &row;
    return nullptr;
}
