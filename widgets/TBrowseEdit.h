#pragma once
#include "BrowseSupport.h"

#include <QLineEdit>

class QFileDialog;
class QToolButton;

// What the file and folder edits share: the browse button, the dialog title, the
// dialog run from the button and dropped paths of the edit's kind.
class TBrowseEdit : public QLineEdit {
    Q_OBJECT
public:
    void setDialogTitle(const QString& title);
    QString dialogTitle() const;
    QToolButton* browseButton() const;
    // While this edit is empty its dialog starts in the folder of the other's path.
    void setStartFolderFallback(const QLineEdit* other);

    // Sets up the dialog the browse button runs, starting at the current text.
    virtual void prepareDialog(QFileDialog& dialog) const = 0;

protected:
    TBrowseEdit(BrowseTarget target, QWidget* parent);
    // Title and start folder, for every kind of dialog.
    void prepareCommon(QFileDialog& dialog) const;

    // Ctrl+O (the platform's Open keys) runs the browse dialog from the keyboard.
    void keyPressEvent(class QKeyEvent* e) override;
    void dragEnterEvent(class QDragEnterEvent* e) override;
    void dragMoveEvent(class QDragMoveEvent* e) override;
    void dropEvent(class QDropEvent* e) override;

private:
    void browse();

    BrowseTarget target_;
    QString title_;
    const QLineEdit* fallback_ = nullptr;
    QToolButton* button_;
};
