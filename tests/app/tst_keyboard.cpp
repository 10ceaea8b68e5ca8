// The window from the keyboard: page switching that skips the Info page until it
// was shown, Alt-letter shortcuts unique on each page, Tab in the drawn order, and
// every file dialog reachable with Ctrl+O from its field.
#include "uMain.h"

#include "Mnemonics.h"
#include "TBrowseEdit.h"
#include "TFilenameEdit.h"

#include "MediaFixtures.h"
#include "RequireTool.h"
#include "TestMessages.h"
#include "TestStore.h"

#include <QtTest>
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QToolButton>

namespace {

QList<QWidget*> EncoderPages(const TfrmMain& w) { return {w.Page264()->ts264, w.Page265()->ts265, w.PageDV()->tsDV, w.PageAudio()->tsAudio}; }

// The controls Tab stops at on the page, in the order Tab visits them.
QList<QWidget*> TabStops(QWidget* page)
{
    QList<QWidget*> stops;
    QWidget* first = nullptr;
    for (QWidget* w = page->nextInFocusChain(); w != page && w != first; w = w->nextInFocusChain()) {
        if (!page->isAncestorOf(w) || !(w->focusPolicy() & Qt::TabFocus))
            continue;
        if (!first)
            first = w;
        stops << w;
    }
    return stops;
}

// A page's shortcut letters: each marked caption's and each button's own shortcut.
struct Shortcut {
    QWidget* owner;
    QChar letter;
};
QList<Shortcut> Shortcuts(QWidget* page)
{
    QList<Shortcut> found;
    for (QLabel* l : page->findChildren<QLabel*>())
        if (!MnemonicOf(l->text()).isNull())
            found << Shortcut{l, MnemonicOf(l->text())};
    for (QAbstractButton* b : page->findChildren<QAbstractButton*>()) {
        if (!MnemonicOf(b->text()).isNull())
            found << Shortcut{b, MnemonicOf(b->text())};
        // A button whose caption the program rewrites has its shortcut beside it.
        for (QShortcut* s : b->findChildren<QShortcut*>(Qt::FindDirectChildrenOnly)) {
            const QString keys = s->key().toString(QKeySequence::PortableText);
            if (keys.startsWith(QLatin1String("Alt+")) && keys.size() == 5)
                found << Shortcut{b, keys.at(4).toLower()};
        }
    }
    return found;
}

QString Plain(QString caption) { return caption.remove(QRegularExpression(QStringLiteral("&(?!&)"))); }

} // namespace

class TestKeyboard : public QObject {
    Q_OBJECT
    TestStore store_;
    QTemporaryDir samples_;

private slots:
    void init() { store_.clear(); }

    void ctrlTabSkipsTheInfoPageUntilShown_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("step");
        QTest::newRow("Ctrl+Tab") << int(Qt::Key_Tab) << int(Qt::ControlModifier) << 1;
        QTest::newRow("Ctrl+Shift+Tab") << int(Qt::Key_Backtab) << int(Qt::ControlModifier | Qt::ShiftModifier) << -1;
        QTest::newRow("Ctrl+PgDn") << int(Qt::Key_PageDown) << int(Qt::ControlModifier) << 1;
        QTest::newRow("Ctrl+PgUp") << int(Qt::Key_PageUp) << int(Qt::ControlModifier) << -1;
    }

    void ctrlTabSkipsTheInfoPageUntilShown()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, step);
        TfrmMain w;
        w.SetStartupArguments({});
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        const QList<QWidget*> pages = EncoderPages(w);
        for (int i = 0; i < pages.size(); ++i) {
            w.pcPages->setCurrentWidget(pages[i]);
            // From a control on the page, as a user in a field presses it.
            QWidget* focus = TabStops(pages[i]).first();
            focus->setFocus();
            QTest::keyClick(focus, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
            QCOMPARE(w.pcPages->currentWidget()->objectName(),
                     pages[(i + step + pages.size()) % pages.size()]->objectName());
            QVERIFY(!w.PageInfo()->tsInfo->isVisible());
        }

        // Shown by its own request, the Info page joins the round after the Audio page.
        REQUIRE_TOOLS("ffmpeg");
        const QString file = fixtures::Make(samples_.path(), QStringLiteral("p25.mkv"));
        QVERIFY2(!file.isEmpty(), "ffmpeg could not make the sample file");
        w.ShowMediaInfo(file);
        QCOMPARE(w.pcPages->currentWidget(), w.PageInfo()->tsInfo);
        w.PageInfo()->mInfo->setFocus();
        QTest::keyClick(w.PageInfo()->mInfo, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(w.pcPages->currentWidget(), step > 0 ? w.Page264()->ts264 : w.PageAudio()->tsAudio);
        // And back the other way the Info page comes next.
        const bool shift = modifiers & Qt::ShiftModifier;
        const Qt::Key back = key == Qt::Key_PageDown ? Qt::Key_PageUp
                             : key == Qt::Key_PageUp ? Qt::Key_PageDown
                             : shift                 ? Qt::Key_Tab
                                                     : Qt::Key_Backtab;
        const Qt::KeyboardModifiers backModifiers =
            key == Qt::Key_Tab ? Qt::ControlModifier | Qt::ShiftModifier
            : key == Qt::Key_Backtab ? Qt::ControlModifier : Qt::KeyboardModifiers(modifiers);
        QTest::keyClick(w.pcPages->currentWidget(), back, backModifiers);
        QCOMPARE(w.pcPages->currentWidget(), w.PageInfo()->tsInfo);
    }

    void altLettersAreUniqueOnEveryPage_data()
    {
        QTest::addColumn<int>("page");
        for (int i = 0; i < 4; ++i)
            QTest::newRow(qPrintable(QStringLiteral("page %1").arg(i))) << i;
    }

    void altLettersAreUniqueOnEveryPage()
    {
        QFETCH(int, page);
        TfrmMain w;
        QWidget* p = EncoderPages(w).at(page);
        QList<Shortcut> shortcuts = Shortcuts(p);
        shortcuts << Shortcut{w.btnCancel, MnemonicOf(w.btnCancel->text())}; // Close stands on every page
        QHash<QChar, QString> byLetter;
        for (const Shortcut& s : shortcuts) {
            QVERIFY2(!byLetter.contains(s.letter), qPrintable(QStringLiteral("Alt+%1: %2 and %3")
                                                                  .arg(s.letter)
                                                                  .arg(byLetter.value(s.letter), s.owner->objectName())));
            byLetter.insert(s.letter, s.owner->objectName() + '/' + Plain(s.owner->property("text").toString()));
        }
        // Every label of a field and every button but the browse buttons has one.
        QSet<QWidget*> owners;
        for (const Shortcut& s : shortcuts)
            owners << s.owner;
        for (QLabel* l : p->findChildren<QLabel*>())
            if (l->buddy() && (l->buddy()->focusPolicy() & Qt::TabFocus))
                QVERIFY2(owners.contains(l), qPrintable(l->text()));
        // The preset buttons and the stream check boxes give way where a page has
        // more captions than letters.
        const QRegularExpression givesWay(QStringLiteral("Preset|^chbGuard|^chbCheckStream"));
        for (QAbstractButton* b : p->findChildren<QAbstractButton*>())
            if (!qobject_cast<QToolButton*>(b) && !b->objectName().contains(givesWay))
                QVERIFY2(owners.contains(b), qPrintable(b->objectName()));
    }

    void altLetterReachesTheField_data() { altLettersAreUniqueOnEveryPage_data(); }
    void altLetterReachesTheField()
    {
        QFETCH(int, page);
        TfrmMain w;
        w.SetStartupArguments({});
        QWidget* p = EncoderPages(w).at(page);
        w.pcPages->setCurrentWidget(p);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        int tried = 0;
        QSet<QWidget*> pressed; // a button pressed once takes no second press until its click is done
        for (const Shortcut& s : Shortcuts(p)) {
            auto* label = qobject_cast<QLabel*>(s.owner);
            auto* check = qobject_cast<QCheckBox*>(s.owner);
            QWidget* target = label ? label->buddy() : s.owner;
            if (pressed.contains(target))
                continue;
            pressed << target;
            if (label && label->buddy()->isEnabled() && label->buddy()->isVisible()) {
                QTest::keyClick(&w, s.letter.toLatin1(), Qt::AltModifier);
                // A label presses a button beside it and moves into any other field.
                auto* button = qobject_cast<QAbstractButton*>(label->buddy());
                QVERIFY2(button ? button->isDown() : label->buddy()->hasFocus(), qPrintable(label->text()));
                ++tried;
            } else if (check && check->isEnabled() && check->isVisible()) {
                // The box takes the focus and is pressed; its click follows once the press is shown.
                QTest::keyClick(&w, s.letter.toLatin1(), Qt::AltModifier);
                QVERIFY2(check->hasFocus() && check->isDown(),
                         qPrintable(check->text() + QStringLiteral(" focus on ") +
                                    (QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString())));
                ++tried;
            }
        }
        QVERIFY(tried >= 4);
    }

    void captionsKeepTheirWords_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::newRow("2-pass") << "chb2pass264" << "2-pass";
        QTest::newRow("fake-interlaced") << "chbFakeInterlaced" << "fake-interlaced for 25/29.97";
        QTest::newRow("x264 encode") << "btnEncode264" << "Encode with x264";
        QTest::newRow("DV encode") << "btnEncodeDV" << "Encode Dolby Vision";
        QTest::newRow("auto-detect") << "btnAutoDetect265" << "Auto-detect";
        QTest::newRow("info") << "btnAudInfo" << "i";
        QTest::newRow("reset") << "btnResetParamsHDR" << "Reset";
        QTest::newRow("eac3to") << "rbAudEac3To" << "Eac3to executable";
        QTest::newRow("close") << "btnCancel" << "Close";
    }

    void captionsKeepTheirWords()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        TfrmMain w;
        auto* b = w.findChild<QAbstractButton*>(name);
        QCOMPARE(Plain(b->text()), caption);
    }

    void tabFollowsTheDrawnOrder_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::newRow("x264 Reset, Edit") << "btnResetParams264" << "btnEditParams264";
        QTest::newRow("x265 Reset, Edit") << "btnResetParams265" << "btnEditParams265";
        QTest::newRow("HDR Reset, Edit") << "btnResetParamsHDR" << "btnEditParamsHDR";
        QTest::newRow("DV Reset, Edit") << "btnResetParamsDV" << "btnEditParamsDV";
        QTest::newRow("Edit, then its memo") << "btnEditParams264" << "mParams264";
        QTest::newRow("files, then options") << "edOutput264" << "cmbDemuxer";
        QTest::newRow("left column before right") << "cmbAspectRation" << "chbCBR";
        QTest::newRow("input, then its i") << "edInput264" << "btnInfo264";
        QTest::newRow("presets, then encode") << "btnDeletePresetAudio" << "btnAudioEncode";
    }

    void tabFollowsTheDrawnOrder()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        TfrmMain w;
        QWidget* a = w.findChild<QWidget*>(before);
        QWidget* b = w.findChild<QWidget*>(after);
        QWidget* page = nullptr;
        for (QWidget* p : EncoderPages(w))
            if (p->isAncestorOf(a))
                page = p;
        const QList<QWidget*> stops = TabStops(page);
        QVERIFY(stops.contains(a) && stops.contains(b));
        QVERIFY2(stops.indexOf(a) < stops.indexOf(b),
                 qPrintable(QStringLiteral("%1 at %2, %3 at %4").arg(before).arg(stops.indexOf(a)).arg(after).arg(stops.indexOf(b))));
    }

    void ctrlOOpensEveryFieldsDialog()
    {
        TfrmMain w;
        w.SetStartupArguments({});
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        for (TBrowseEdit* edit : w.findChildren<TBrowseEdit*>()) {
            if (!edit->isEnabled())
                continue;
            for (QWidget* p : EncoderPages(w))
                if (p->isAncestorOf(edit))
                    w.pcPages->setCurrentWidget(p);
            edit->setFocus();
            QString title;
            QStringList filters;
            QTimer::singleShot(0, this, [&] {
                if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
                    title = dialog->windowTitle();
                    filters = dialog->nameFilters();
                    dialog->reject();
                }
            });
            QTest::keyClick(edit, Qt::Key_O, Qt::ControlModifier);
            QCOMPARE(title, edit->dialogTitle());
            QVERIFY2(edit->browseButton()->toolTip().contains(QKeySequence(QKeySequence::Open).toString(QKeySequence::NativeText)),
                     qPrintable(edit->objectName()));
            // A file dialog always offers a type to pick (folder dialogs show folders only).
            if (qobject_cast<TFilenameEdit*>(edit))
                QVERIFY2(!filters.isEmpty() && !filters.first().isEmpty(), qPrintable(edit->objectName()));
        }
    }
};

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
