#include "uQueue.h"

#include "FormKit.h"
#include "JobPreviewDialog.h"
#include "JobQueue.h"
#include "JobScript.h"
#include "Messages.h"
#include "StrToolz.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QPushButton* NewButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

// A row of the list: what the shell's table shows, the record's id kept with it.
QStringList RowTexts(const QueueRecord& r)
{
    if (r.state == QueueState::Damaged)
        return {QStringLiteral("?"), r.id, QString(), StateWord(r.state) + QStringLiteral(": ") + r.damage};
    const bool finished = IsFinished(r.state);
    return {r.page,
            QFileInfo(r.input).fileName(),
            QFileInfo(r.output).fileName(),
            StateWord(r.state),
            finished ? QString::number(r.exitStatus) : QString(),
            finished ? TakenText(r.millisecondsTaken) : QString()};
}

} // namespace

QString RunQueueCommandLine(const QString& program)
{
    return QuotePath(QDir::toNativeSeparators(program)) + QStringLiteral(" --run-queue --pause");
}

TQueueWindow::TQueueWindow(QWidget* parent, const QString& program) : QDialog(parent), program_(program)
{
    setObjectName(QStringLiteral("dlgQueue"));
    setWindowTitle(QStringLiteral("Job queue"));
    setModal(false);
    lbQueueFolder = new QLabel(this);
    lbQueueFolder->setObjectName(QStringLiteral("lbQueueFolder"));
    lbQueueFolder->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lvQueue = new QTreeWidget(this);
    lvQueue->setObjectName(QStringLiteral("lvQueue"));
    lvQueue->setRootIsDecorated(false);
    lvQueue->setHeaderLabels({QStringLiteral("Page"), QStringLiteral("Input"), QStringLiteral("Output"),
                              QStringLiteral("State"), QStringLiteral("Status"), QStringLiteral("Time")});
    // The names get their room; a long state (a damaged record's reason) is cut
    // short rather than pushing the status off, and told whole in its tooltip.
    lvQueue->header()->setStretchLastSection(false);
    lvQueue->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    lvQueue->header()->setSectionResizeMode(3, QHeaderView::Stretch);
    btnQueueUp = NewButton(this, "btnQueueUp", QStringLiteral("Move &up"));
    btnQueueDown = NewButton(this, "btnQueueDown", QStringLiteral("Move &down"));
    btnQueueRemove = NewButton(this, "btnQueueRemove", QStringLiteral("&Remove"));
    btnQueueRetry = NewButton(this, "btnQueueRetry", QStringLiteral("Re&try"));
    btnQueueClear = NewButton(this, "btnQueueClear", QStringLiteral("C&lear finished"));
    btnQueueScript = NewButton(this, "btnQueueScript", QStringLiteral("&Show script…"));
    btnRunQueue = NewButton(this, "btnRunQueue", QStringLiteral("Run &queue"));
    btnQueueClose = NewButton(this, "btnQueueClose", QStringLiteral("Close"));
    auto* side = new QVBoxLayout;
    for (QPushButton* b : {btnQueueUp, btnQueueDown, btnQueueRemove, btnQueueRetry, btnQueueClear, btnQueueScript})
        side->addWidget(b);
    side->addStretch(1);
    auto* middle = new QHBoxLayout;
    middle->addWidget(lvQueue, 1);
    middle->addLayout(side);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(btnRunQueue);
    bottom->addStretch(1);
    bottom->addWidget(btnQueueClose);
    auto* v = new QVBoxLayout(this);
    v->addWidget(lbQueueFolder);
    v->addLayout(middle, 1);
    v->addLayout(bottom);
    resize(640, 300);

    const auto step = [this](int by) {
        if (const QueueRecord* r = Selected()) {
            QString error;
            Change(MoveJob(folder_, r->id, by, &error), error);
        }
    };
    connect(btnQueueUp, &QPushButton::clicked, this, [step] { step(-1); });
    connect(btnQueueDown, &QPushButton::clicked, this, [step] { step(+1); });
    connect(btnQueueRemove, &QPushButton::clicked, this, [this] {
        if (const QueueRecord* r = Selected()) {
            QString error;
            Change(RemoveJob(folder_, r->id, &error), error);
        }
    });
    connect(btnQueueRetry, &QPushButton::clicked, this, [this] {
        if (const QueueRecord* r = Selected()) {
            QString error;
            Change(RetryJob(folder_, r->id, &error), error);
        }
    });
    connect(btnQueueClear, &QPushButton::clicked, this, [this] {
        QString error;
        Change(ClearFinished(folder_, &error) >= 0, error);
    });
    connect(btnQueueScript, &QPushButton::clicked, this, &TQueueWindow::ShowScript);
    connect(btnRunQueue, &QPushButton::clicked, this, &TQueueWindow::RunQueue);
    connect(btnQueueClose, &QPushButton::clicked, this, &QDialog::close);
    connect(lvQueue, &QTreeWidget::currentItemChanged, this, &TQueueWindow::UpdateButtons);
    connect(lvQueue, &QTreeWidget::itemDoubleClicked, this, &TQueueWindow::ShowScript);

    QString error;
    folder_ = DefaultQueueFolder(&error);
    if (!folder_.isEmpty() && !PrepareQueueFolder(folder_, &error))
        folder_.clear();
    lbQueueFolder->setText(folder_.isEmpty() ? error
                                             : QStringLiteral("Queue folder: ") + QDir::toNativeSeparators(folder_));
    watcher_ = new QFileSystemWatcher(this);
    // Every record is renamed into place, so the folder's own change tells of each.
    connect(watcher_, &QFileSystemWatcher::directoryChanged, this, &TQueueWindow::Refresh);
    Watch();
    Refresh();
}

void TQueueWindow::Watch()
{
    if (!folder_.isEmpty() && watcher_->directories().isEmpty())
        watcher_->addPath(folder_);
}

void TQueueWindow::Refresh()
{
    const QString current = Selected() ? Selected()->id : QString();
    QString error;
    records_ = folder_.isEmpty() ? QList<QueueRecord>() : ListQueue(folder_, &error);
    if (!error.isEmpty())
        lbQueueFolder->setText(error);
    // A folder removed and made again is a new one to watch.
    Watch();
    lvQueue->clear();
    for (const QueueRecord& r : records_) {
        auto* item = new QTreeWidgetItem(lvQueue, RowTexts(r));
        item->setData(0, Qt::UserRole, r.id);
        item->setToolTip(3, r.state == QueueState::Damaged ? item->text(3) : r.lastLines.join(QLatin1Char('\n')));
        if (r.id == current)
            lvQueue->setCurrentItem(item);
    }
    UpdateButtons();
}

const QueueRecord* TQueueWindow::Selected() const
{
    const int row = lvQueue->currentItem() ? lvQueue->indexOfTopLevelItem(lvQueue->currentItem()) : -1;
    return row >= 0 && row < records_.size() ? &records_[row] : nullptr;
}

void TQueueWindow::UpdateButtons()
{
    const QueueRecord* r = Selected();
    const bool whole = r && r->state != QueueState::Damaged;
    btnQueueUp->setEnabled(whole);
    btnQueueDown->setEnabled(whole);
    btnQueueRemove->setEnabled(r && r->state != QueueState::Running);
    btnQueueRetry->setEnabled(r && (r->state == QueueState::Failed || r->state == QueueState::Interrupted));
    btnQueueScript->setEnabled(whole);
    // The runner only takes waiting jobs: with none, it would open a terminal for nothing.
    btnRunQueue->setEnabled(std::any_of(records_.cbegin(), records_.cend(),
                                        [](const QueueRecord& q) { return q.state == QueueState::Waiting; }));
    btnQueueClear->setEnabled(!folder_.isEmpty());
}

void TQueueWindow::Change(bool done, const QString& error)
{
    if (!done)
        Messages().Warning(error);
    Refresh();
}

void TQueueWindow::ShowScript()
{
    const QueueRecord* r = Selected();
    if (!r || r->state == QueueState::Damaged)
        return;
    QFile file(QueuedScriptPath(folder_, r->id));
    if (!file.open(QIODevice::ReadOnly)) {
        Messages().Warning(QStringLiteral("Cannot read the job script %1: %2")
                               .arg(QDir::toNativeSeparators(file.fileName()), file.errorString()));
        return;
    }
    auto* dialog = new JobPreviewDialog(this, QStringLiteral("Job script - ") + QFileInfo(r->output).fileName(),
                                        QString::fromLocal8Bit(file.readAll()));
    dialog->open();
}

void TQueueWindow::RunQueue()
{
    // Written and opened as a job script, so the same terminal and launcher run it.
    EncodeJob job;
    job.prefix = QStringLiteral("que");
    DeliverJob(job, {{RunQueueCommandLine(program_)}, {}}, JobDelivery::Launch);
}
