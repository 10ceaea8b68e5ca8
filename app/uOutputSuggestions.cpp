// A chosen input gives each empty output field of its page a name beside it, and
// the output dialogs start in the input's folder while their field is empty.
#include "SuggestedOutput.h"
#include "TFilenameEdit.h"
#include "TrimBlanks.h"
#include "uMain.h"

#include <QCheckBox>
#include <QFileInfo>

#include <functional>

void TfrmMain::ConnectOutputSuggestions()
{
    struct Suggestion {
        TFilenameEdit* input;
        TFilenameEdit* output;
        std::function<QString()> suffix;
    };
    const Suggestion rows[] = {
        {edInput264, edOutput264, [] { return QStringLiteral(".264"); }},
        {edInput265, edOutput265, [] { return QStringLiteral(".hevc"); }},
        {edInputDV, edOutputBL, [] { return QStringLiteral("_BL.hevc"); }},
        {edInputDV, edOutputEL, [] { return QStringLiteral("_EL.hevc"); }},
        // The DTS core when it is to be extracted, else the page's own AC3.
        {edAudInput, edAudOutput,
         [this] { return chbAudCore->isChecked() ? QStringLiteral(".dts") : QStringLiteral(".ac3"); }},
    };
    for (const Suggestion& row : rows) {
        row.output->setStartFolderFallback(row.input);
        // Only a whole existing file counts, so typing a path suggests nothing halfway.
        connect(row.input, &QLineEdit::textChanged, this, [row] {
            const QString input = TrimBlanks(row.input->text());
            if (TrimBlanks(row.output->text()).isEmpty() && QFileInfo(input).isFile())
                row.output->setText(SuggestedOutput(input, row.suffix()));
        });
    }
}
