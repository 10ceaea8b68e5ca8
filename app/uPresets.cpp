// The preset controls on each encoder page's bottom strip, and their handlers.
#include "EncoderPage.h"
#include "FormKit.h"
#include "Messages.h"
#include "PageRegistry.h"
#include "Presets.h"
#include "TrimBlanks.h"
#include "uMain.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalBlocker>

using namespace form;

namespace {

struct PresetStrip {
    const char* keyword;
    QComboBox* list;
    QPushButton* save;
    QPushButton* remove;
};

QList<PresetStrip> Strips(const TfrmMain& w)
{
    QList<PresetStrip> strips;
    for (const TEncoderPage* page : w.EncoderPages())
        strips.append({page->Row().keyword, page->cmbPreset, page->btnSavePreset, page->btnDeletePreset});
    return strips;
}

PresetStrip StripOf(const TfrmMain& w, const QObject* control)
{
    for (const PresetStrip& s : Strips(w))
        if (control == s.list || control == s.save || control == s.remove)
            return s;
    return {};
}

// Kept on each list: the page's options as the chosen preset left them.
const char* const kChosenState = "presetChosenState";

QString ChosenPreset(const PresetStrip& s)
{
    return s.list->currentIndex() > 0 ? s.list->currentData().toString() : QString();
}

bool PageMatchesChoice(const TfrmMain& w, const PresetStrip& s)
{
    return PresetState(w, QString::fromLatin1(s.keyword)) == s.list->property(kChosenState).toStringList();
}

// The chosen preset's item says " (changed)" while the page's options differ from it.
void ShowPresetMatch(const TfrmMain& w, const PresetStrip& s)
{
    const bool changed = s.list->currentIndex() > 0 && !PageMatchesChoice(w, s);
    for (int i = 1; i < s.list->count(); ++i) {
        const QString name = s.list->itemData(i).toString();
        s.list->setItemText(i, i == s.list->currentIndex() && changed ? name + QStringLiteral(" (changed)") : name);
    }
}

// The page's options as they now stand become those of the chosen preset.
void TakeChoice(const TfrmMain& w, const PresetStrip& s)
{
    s.list->setProperty(kChosenState, PresetState(w, QString::fromLatin1(s.keyword)));
    ShowPresetMatch(w, s);
}

// The page's presets after "-", the named one selected (none: "-"); choosing
// it here applies nothing.
void FillPresetList(const TfrmMain& w, const PresetStrip& s, const QString& selected)
{
    const QSignalBlocker quiet(s.list);
    s.list->clear();
    s.list->addItem(QStringLiteral("-"));
    for (const QString& name : PresetNames(QString::fromLatin1(s.keyword)))
        s.list->addItem(name, name);
    s.list->setCurrentIndex(qMax(0, s.list->findData(selected, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive)));
    s.remove->setEnabled(s.list->currentIndex() > 0);
    TakeChoice(w, s);
}

} // namespace

void TfrmMain::CreatePresetControls()
{
    // The Close and Queue… buttons lie over the strip's left end (see resizeEvent).
    const int closeRight = 8 + btnCancel->sizeHint().width() + 16 + 5 + btnQueue->width();
    for (TEncoderPage* page : encoderPages_) {
        QWidget* strip = page->EncodeButton()->parentWidget();
        const QByteArray ending(page->Row().stripName);
        page->cmbPreset = Combo(strip, "cmbPreset" + ending, {QStringLiteral("-")}, 0,
                                QStringLiteral("Presets of this page: choosing one sets the page's options"));
        page->cmbPreset->setFixedWidth(150);
        page->btnSavePreset = Button(strip, "btnSavePreset" + ending, QStringLiteral("Save\u2026"),
                                     QStringLiteral("Save the page's options, paths aside, as a preset"));
        page->btnDeletePreset = Button(strip, "btnDeletePreset" + ending, QStringLiteral("Delete"),
                                       QStringLiteral("Delete the chosen preset"));
        auto* h = static_cast<QHBoxLayout*>(strip->layout());
        h->insertSpacing(0, closeRight);
        h->insertWidget(1, page->cmbPreset);
        h->insertWidget(2, page->btnSavePreset);
        h->insertWidget(3, page->btnDeletePreset);
    }
}

void TfrmMain::ConnectPresets()
{
    for (const PresetStrip& s : Strips(*this)) {
        connect(s.list, &QComboBox::currentIndexChanged, this, &TfrmMain::PresetOnChange);
        // Chosen again while it shows: activated alone comes, and applies it once more.
        connect(s.list, &QComboBox::activated, this, [this, s] {
            if (s.list->currentIndex() > 0 && !PageMatchesChoice(*this, s))
                ApplyChosenPreset(s.list);
        });
        connect(s.save, &QPushButton::clicked, this, &TfrmMain::SavePresetOnClick);
        connect(s.remove, &QPushButton::clicked, this, &TfrmMain::DeletePresetOnClick);
        const auto watch = [this, s] { ShowPresetMatch(*this, s); };
        for (QWidget* c : PresetControls(*this, QString::fromLatin1(s.keyword))) {
            if (auto* list = qobject_cast<QComboBox*>(c))
                connect(list, &QComboBox::currentIndexChanged, this, watch);
            else if (auto* button = qobject_cast<QAbstractButton*>(c))
                connect(button, &QAbstractButton::toggled, this, watch);
            else if (auto* edit = qobject_cast<QLineEdit*>(c))
                connect(edit, &QLineEdit::textChanged, this, watch);
            else if (auto* memo = qobject_cast<QPlainTextEdit*>(c))
                connect(memo, &QPlainTextEdit::textChanged, this, watch);
        }
        FillPresetList(*this, s, {});
    }
}

void TfrmMain::PresetOnChange()
{
    ApplyChosenPreset(qobject_cast<QComboBox*>(sender()));
}

void TfrmMain::ApplyChosenPreset(QComboBox* list)
{
    const PresetStrip s = StripOf(*this, list);
    s.remove->setEnabled(s.list->currentIndex() > 0);
    const QString name = ChosenPreset(s);
    // Gone from the store since the list was filled (another run deleted it).
    if (!name.isEmpty() && !ApplyPreset(*this, QString::fromLatin1(s.keyword), name))
        FillPresetList(*this, s, {});
    else
        TakeChoice(*this, s);
}

void TfrmMain::SavePresetOnClick()
{
    const PresetStrip s = StripOf(*this, sender());
    const QString keyword = QString::fromLatin1(s.keyword);
    QString name = ChosenPreset(s);
    if (!Messages().AskText(QStringLiteral("Save this page's options as the preset named:"), &name))
        return;
    name = TrimBlanks(name);
    if (name.isEmpty()) {
        Messages().Warning(QStringLiteral("A preset needs a name."));
        return;
    }
    if (PresetNames(keyword).contains(name) &&
        !Messages().AskYesNo(QStringLiteral("Replace the preset \"%1\"?").arg(name)))
        return;
    QString error;
    if (!SavePreset(*this, keyword, name, &error))
        Messages().Warning(error);
    FillPresetList(*this, s, name);
}

void TfrmMain::DeletePresetOnClick()
{
    const PresetStrip s = StripOf(*this, sender());
    const QString name = ChosenPreset(s);
    if (name.isEmpty() || !Messages().AskYesNo(QStringLiteral("Delete the preset \"%1\"?").arg(name)))
        return;
    QString error;
    if (!DeletePreset(QString::fromLatin1(s.keyword), name, &error))
        Messages().Warning(error);
    FillPresetList(*this, s, {});
}
