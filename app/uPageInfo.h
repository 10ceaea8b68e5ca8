#pragma once
#include <QObject>

class QPlainTextEdit;
class QTabWidget;
class QWidget;

// The Info page: MediaInfo's report on the file of an "i" button, hidden until then.
class TPageInfo : public QObject {
    Q_OBJECT
public:
    explicit TPageInfo(QTabWidget* pages);

    // The full report on the file in mInfo, the page shown; nothing happens for a
    // path that names no existing file or without the library.
    void ShowMediaInfo(const QString& path);

    QWidget* tsInfo = nullptr;
    QPlainTextEdit* mInfo = nullptr;

private:
    QTabWidget* pages_;
};
