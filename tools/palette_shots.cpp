// Screenshots of every page in a light, a dark or a high-contrast palette (Fusion),
// for looking at the field tints:  corvane_palette_shots light|dark|contrast OUT_DIR
// Run it under Xvfb; the settings store is a temporary file, never the user's.
#include "GuardDialog.h"
#include "JobQueue.h"
#include "uMain.h"
#include "uQueue.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <functional>

namespace {

QPalette Scheme(const QString& name)
{
    if (name == QLatin1String("light"))
        return QApplication::style()->standardPalette();
    const bool dark = name == QLatin1String("dark");
    const QColor window = dark ? QColor(53, 53, 53) : Qt::black;
    const QColor base = dark ? QColor(42, 42, 42) : Qt::black;
    QPalette p(window, window);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window);
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        p.setColor(role, dark ? QColor(240, 240, 240) : Qt::white);
    p.setColor(QPalette::Highlight, dark ? QColor(42, 130, 218) : Qt::cyan);
    p.setColor(QPalette::HighlightedText, Qt::black);
    return p;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc < 3)
        return 2;
    const QString scheme = QString::fromLocal8Bit(argv[1]);
    const QDir out(QString::fromLocal8Bit(argv[2]));
    QTemporaryDir store;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(store.path())); // where the per-user store is looked for
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(Scheme(scheme));

    TfrmMain w;
    w.SetStartupArguments({});
    w.SetSaveSettingsOnClose(false);
    // Text in every tinted field, one memo in its edit state.
    for (QLineEdit* e : w.findChildren<QLineEdit*>())
        if (e->objectName().contains(QLatin1String("Input")) || e->objectName().contains(QLatin1String("Output")) ||
            e->objectName() == QLatin1String("edMetadataDV"))
            e->setText(QStringLiteral("/video/Film --no-b-pyramid.mkv"));
    w.Page265()->btnEditParams265->click();
    w.show();
    for (QWidget* page : {w.Page264()->ts264, w.Page265()->ts265, w.PageDV()->tsDV, w.PageAudio()->tsAudio}) {
        w.pcPages->setCurrentWidget(page);
        QApplication::processEvents();
        w.grab().save(out.filePath(QStringLiteral("%1-%2.png").arg(scheme, page->objectName())));
    }
    // The encode button's menu, and the queue window holding a job in each state.
    QMenu menu;
    menu.addActions(w.Page264()->btnEncode264->actions());
    menu.popup(w.Page264()->btnEncode264->mapToGlobal(QPoint()));
    QApplication::processEvents();
    menu.grab().save(out.filePath(QStringLiteral("%1-encode-menu.png").arg(scheme)));
    qputenv("XDG_STATE_HOME", QFile::encodeName(store.path()));
    const QString folder = DefaultQueueFolder(nullptr);
    const QueueState states[] = {QueueState::Done, QueueState::Failed, QueueState::Running, QueueState::Interrupted,
                                 QueueState::Waiting};
    for (const QueueState state : states) {
        const QString name = QStringLiteral("/video/Film %1").arg(StateWord(state));
        QueueRecord r = ReadQueueRecord(folder, AddJob(folder, {"264", name + ".mkv", name + ".264", "/video", {"true"}}, nullptr));
        r.state = state;
        r.exitStatus = state == QueueState::Failed ? 1 : 0;
        r.millisecondsTaken = state == QueueState::Waiting || state == QueueState::Running ? 0 : 3723000;
        WriteRecord(folder, r, nullptr);
    }
    QFile damaged(folder + QStringLiteral("/damaged.job"));
    damaged.open(QIODevice::WriteOnly);
    TQueueWindow* queue = w.ShowQueue();
    queue->lvQueue->setCurrentItem(queue->lvQueue->topLevelItem(1));
    QApplication::processEvents();
    queue->grab().save(out.filePath(QStringLiteral("%1-queue.png").arg(scheme)));
    // The guard's dialog on a 1080p 10-bit PQ source and the page's default texts.
    TSourceFacts source;
    source.state = TSourceState::Read;
    source.hasVideo = true;
    source.width = 1920;
    source.height = 1080;
    source.bitDepth = 10;
    source.frameRate = 24000.0L / 1001;
    source.primaries = QStringLiteral("BT.2020");
    source.transfer = QStringLiteral("PQ");
    source.matrix = QStringLiteral("BT.2020 non-constant");
    TGuardX265 options;
    options.params = w.Page265()->mParams265->toPlainText();
    options.hdrParams = w.Page265()->mParamsHDR->toPlainText();
    options.frameRateIndex = w.Page265()->cmbFramerate265->currentIndex();
    const auto shoot = [&](const std::function<TGuardReport()>& check, const QString& name) {
        GuardDialog guard(&w, check(), check, [](const TGuardFix&) {});
        guard.show();
        QApplication::processEvents();
        guard.grab().save(out.filePath(QStringLiteral("%1-%2.png").arg(scheme, name)));
    };
    shoot([&] { return CheckX265(options, source, true); }, QStringLiteral("dlgGuard"));
    // The Audio page's on the same source, which has no audio stream.
    shoot([&] { return CheckAudio(TGuardAudio{}, source, true); }, QStringLiteral("dlgGuardAudio"));
    return 0;
}
