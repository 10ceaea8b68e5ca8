#include "TBrowseEdit.h"

#include <QDragEnterEvent>
#include <QFileDialog>
#include <QKeyEvent>
#include <QKeySequence>
#include <QToolButton>

TBrowseEdit::TBrowseEdit(BrowseTarget target, QWidget* parent)
    : QLineEdit(parent), target_(target), button_(AddBrowseButton(this))
{
    connect(button_, &QToolButton::clicked, this, &TBrowseEdit::browse);
    // The button takes no focus; the field's keys reach its dialog.
    const QString keys = QKeySequence(QKeySequence::Open).toString(QKeySequence::NativeText);
    button_->setToolTip(QStringLiteral("Browse (%1 in the field)").arg(keys));
    setAcceptDrops(true);
}

void TBrowseEdit::setDialogTitle(const QString& title) { title_ = title; }
QString TBrowseEdit::dialogTitle() const { return title_; }
QToolButton* TBrowseEdit::browseButton() const { return button_; }
void TBrowseEdit::setStartFolderFallback(const QLineEdit* other) { fallback_ = other; }

void TBrowseEdit::prepareCommon(QFileDialog& dialog) const
{
    dialog.setWindowTitle(title_);
    QString folder = StartFolder(text(), target_);
    if (folder.isEmpty() && text().trimmed().isEmpty() && fallback_)
        folder = StartFolder(fallback_->text(), BrowseTarget::File);
    if (!folder.isEmpty())
        dialog.setDirectory(folder);
}

void TBrowseEdit::browse()
{
    QFileDialog dialog(this);
    prepareDialog(dialog);
    RunBrowseDialog(this, dialog);
}

void TBrowseEdit::keyPressEvent(QKeyEvent* e)
{
    if (e->matches(QKeySequence::Open) && !isReadOnly()) {
        browse();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void TBrowseEdit::dragEnterEvent(QDragEnterEvent* e) { TakeDrop(e, this, target_); }
void TBrowseEdit::dragMoveEvent(QDragMoveEvent* e) { TakeDrop(e, this, target_); }

void TBrowseEdit::dropEvent(QDropEvent* e)
{
    const QString path = TakeDrop(e, this, target_);
    if (!path.isEmpty())
        setText(path);
}
