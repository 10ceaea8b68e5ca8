#include "uMain.h"

#include "DesktopServices.h"
#include "EncoderPage.h"
#include "FormKit.h"
#include "HelpFile.h"
#include "MessageBox.h"
#include "Messages.h"
#include "PageRegistry.h"
#include "StoredSettings.h"
#include "SysToolz.h"
#include "TFilenameEdit.h"
#include "uPage264.h"
#include "uPage265.h"
#include "uPageAudio.h"
#include "uPageDV.h"
#include "uPageInfo.h"

#include <QApplication>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QShortcut>
#include <QShowEvent>
#include <QTabWidget>

namespace {

// Hints come after 500 ms and stay 5000 ms, for the whole application.
class HintTimingStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* ret) const override
    {
        if (hint == SH_ToolTip_WakeUpDelay)
            return 500;
        if (hint == SH_ToolTip_FallAsleepDelay)
            return 50;
        return QProxyStyle::styleHint(hint, option, widget, ret);
    }
};

// Set before the form is built: a style set afterwards polishes every control again.
void UseHintTimingStyle()
{
    if (!dynamic_cast<HintTimingStyle*>(qApp->style()))
        qApp->setStyle(new HintTimingStyle(qApp->style()->name()));
}

void ApplyHintDuration(QWidget* window)
{
    for (QWidget* w : window->findChildren<QWidget*>())
        w->setToolTipDuration(5000);
}

// Tahoma 8 pt where installed, else the platform's sans-serif at the same 11 px.
// A family list rather than a test: asking whether Tahoma is there loaded a font of
// its own, and its fall-backs, before anything was shown.
QFont WindowFont()
{
    QFont f;
    f.setFamilies({QStringLiteral("Tahoma"), QFontDatabase::systemFont(QFontDatabase::GeneralFont).family()});
    f.setPixelSize(11);
    return f;
}

// Ctrl+Tab, Ctrl+Shift+Tab and Ctrl+PgUp/PgDn move among the shown pages only: the
// page control's own switching would open a page whose tab is still hidden.
class PageKeys : public QObject {
public:
    explicit PageKeys(QTabWidget* pages) : QObject(pages), pages_(pages) { pages->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const int step = Step(*static_cast<QKeyEvent*>(event));
        if (step == 0)
            return false;
        for (int i = 1; i < pages_->count(); ++i) {
            const int next = (pages_->currentIndex() + step * i + pages_->count()) % pages_->count();
            if (pages_->isTabVisible(next) && pages_->isTabEnabled(next)) {
                pages_->setCurrentIndex(next);
                break;
            }
        }
        return true;
    }

private:
    static int Step(const QKeyEvent& e)
    {
        if (!(e.modifiers() & Qt::ControlModifier))
            return 0;
        switch (e.key()) {
        case Qt::Key_Tab:
            return e.modifiers() & Qt::ShiftModifier ? -1 : 1;
        case Qt::Key_Backtab:
        case Qt::Key_PageUp:
            return -1;
        case Qt::Key_PageDown:
            return 1;
        default:
            return 0;
        }
    }

    QTabWidget* pages_;
};

} // namespace

TfrmMain::TfrmMain(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::WindowContextHelpButtonHint),
      startupArgs_(QCoreApplication::arguments().mid(1))
{
    UseHintTimingStyle();
    setFont(WindowFont());
    CreateForm();
    setFixedSize(644, 435);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    SetMessageParent(this);
    SetDefaultMessages(&MessageBoxes());
    FormStorage = std::make_unique<TFormStorage>(this, StoredSettings());
    FormCreate();
}

TfrmMain::~TfrmMain()
{
    FormDestroy();
    SetMessageParent(nullptr);
}

void TfrmMain::SetStartupArguments(const QStringList& args)
{
    startupArgs_ = args;
}

void TfrmMain::FormCreate()
{
    // Handlers first: restoring a setting runs them as the user's change would.
    for (TFilenameEdit* e : findChildren<TFilenameEdit*>())
        connect(e, &QLineEdit::textChanged, this, &TfrmMain::FileNameOnChange);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmMain::btnCancelClick);
    ConnectPresets();
    ConnectJobPreview();
    ConnectQueue();
    // The Close button's visibility depends on the active page alone, so it is
    // brought up to date when that changes rather than on every idle pass.
    connect(pcPages, &QTabWidget::currentChanged, this, &TfrmMain::actIdleUpdate);
    new PageKeys(pcPages);
    auto* help = new QShortcut(QKeySequence::HelpContents, this);
    connect(help, &QShortcut::activated, this, &TfrmMain::ContextHelp);
    desktop::InstallContextHelpHook(this, [this] { ContextHelp(); });

    RestoreSettings();
    for (TEncoderPage* page : encoderPages_)
        page->SettingsRestored();

    setWindowTitle(QStringLiteral("Corvane ") +
                   FileVersionText(QCoreApplication::applicationFilePath(), 0));
    ApplyFieldShades();
    ApplyHintDuration(this);
}

void TfrmMain::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

void TfrmMain::FormShow()
{
    ApplyStartupArguments();
}

QWidget* TfrmMain::ApplyStartupArguments()
{
    TEncoderPage* page = startupArgs_.isEmpty() ? nullptr : EncoderPageOf(startupArgs_.first());
    if (!page)
        return nullptr;
    pcPages->setCurrentWidget(page->Sheet());
    const QList<QLineEdit*> fields = page->StartupFields();
    for (int i = 0; i < fields.size(); ++i)
        fields[i]->setText(startupArgs_.value(i + 1));
    if (startupArgs_.size() >= 2)
        page->AutoDetect();
    return page->Sheet();
}

TEncoderPage* TfrmMain::EncoderPageOf(const QWidget* sheet) const
{
    for (TEncoderPage* page : encoderPages_)
        if (page->Sheet() == sheet)
            return page;
    return nullptr;
}

TEncoderPage* TfrmMain::EncoderPageOf(const QString& keyword) const
{
    const EncoderPageRow* row = EncoderPageRowOf(keyword);
    for (TEncoderPage* page : encoderPages_)
        if (&page->Row() == row)
            return page;
    return nullptr;
}

template <class Page>
Page* TfrmMain::PageAs() const
{
    for (TEncoderPage* page : encoderPages_)
        if (auto* p = qobject_cast<Page*>(page))
            return p;
    return nullptr;
}

TPage264* TfrmMain::Page264() const { return PageAs<TPage264>(); }
TPage265* TfrmMain::Page265() const { return PageAs<TPage265>(); }
TPageDV* TfrmMain::PageDV() const { return PageAs<TPageDV>(); }
TPageAudio* TfrmMain::PageAudio() const { return PageAs<TPageAudio>(); }

ComposedJob TfrmMain::ComposeJob(const QWidget* page, bool askOverwrite)
{
    if (TEncoderPage* p = EncoderPageOf(page))
        return p->Job(askOverwrite);
    ComposedJob none;
    none.declined = true;
    return none;
}

QPushButton* TfrmMain::EncodeButtonOf(const QWidget* page) const
{
    TEncoderPage* p = EncoderPageOf(page);
    return p ? p->EncodeButton() : nullptr;
}

void TfrmMain::ShowMediaInfo(const QString& path)
{
    pageInfo_->ShowMediaInfo(path);
}

void TfrmMain::SetSaveSettingsOnClose(bool save)
{
    saveSettings_ = save;
}

void TfrmMain::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // Over the left end of the current encoder page's bottom strip.
    btnCancel->adjustSize();
    const int h = btnCancel->sizeHint().height();
    btnCancel->setGeometry(8, height() - 2 - form::kStripHeight + (form::kStripHeight - h) / 2,
                           btnCancel->sizeHint().width() + 16, h);
    btnCancel->raise();
    btnQueue->setGeometry(btnCancel->geometry().right() + 1 + 5, btnCancel->y(), btnQueue->width(), h);
    btnQueue->raise();
}

void TfrmMain::btnCancelClick()
{
    close();
}

void TfrmMain::actIdleUpdate()
{
    const bool visible = pcPages->currentWidget() != pageInfo_->tsInfo;
    for (QPushButton* b : {btnCancel, btnQueue})
        if (b->isVisibleTo(this) != visible)
            b->setVisible(visible);
}

void TfrmMain::FileNameOnChange()
{
    auto* edit = qobject_cast<QLineEdit*>(sender());
    if (edit && edit->text().contains(QLatin1Char('"')))
        edit->setText(QString(edit->text()).remove(QLatin1Char('"')));
}

void TfrmMain::ContextHelp()
{
    const QString failure = OpenHelpTopic(QCoreApplication::applicationFilePath());
    if (!failure.isEmpty())
        Messages().Info(failure);
}
