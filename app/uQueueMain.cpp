// The window's way into the queue: "Add to queue" on each encode button (its menu,
// Shift+click, Shift+Enter), the Queue… button on the bottom strip and Ctrl+Q.
#include "EncoderPage.h"
#include "PageRegistry.h"
#include "uMain.h"
#include "uQueue.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>

#include <functional>

namespace {

// Shift on the encode button queues the job instead of starting it.
class ShiftQueues : public QObject {
public:
    ShiftQueues(QPushButton* button, std::function<void()> queue)
        : QObject(button), button_(button), queue_(std::move(queue))
    {
        button->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            return Shifted(*static_cast<QInputEvent*>(event)) &&
                   static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
        case QEvent::MouseButtonRelease: {
            const auto* e = static_cast<QMouseEvent*>(event);
            if (!Shifted(*e) || e->button() != Qt::LeftButton)
                return false;
            if (button_->rect().contains(e->position().toPoint()))
                queue_();
            return true;
        }
        case QEvent::KeyPress: {
            const auto* e = static_cast<QKeyEvent*>(event);
            if (!Shifted(*e) || (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter))
                return false;
            queue_();
            return true;
        }
        default:
            return false;
        }
    }

private:
    static bool Shifted(const QInputEvent& e) { return e.modifiers() & Qt::ShiftModifier; }
    QPushButton* button_;
    std::function<void()> queue_;
};

} // namespace

void TfrmMain::ConnectQueue()
{
    for (const TEncoderPage* p : encoderPages_) {
        QWidget* page = p->Sheet();
        QPushButton* encode = p->EncodeButton();
        const auto queue = [this, page] {
            pcPages->setCurrentWidget(page);
            QueueJob(page);
        };
        auto* add = new QAction(QStringLiteral("Add to queue"), encode);
        add->setObjectName(QStringLiteral("actQueue") + QLatin1String(p->Row().stripName));
        connect(add, &QAction::triggered, this, queue);
        encode->addAction(add);
        new ShiftQueues(encode, queue);
        encode->setToolTip(encode->toolTip() + QStringLiteral("\nShift+click: add the job to the queue instead"));
    }
    connect(btnQueue, &QPushButton::clicked, this, &TfrmMain::ShowQueue);
    auto* ctrlQ = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), this);
    connect(ctrlQ, &QShortcut::activated, this, &TfrmMain::ShowQueue);
}

DeliveredJob TfrmMain::QueueJob(const QWidget* page)
{
    // Checked as Encode checks: the page's own checks, the stream guard, the questions.
    TEncoderPage* encoder = EncoderPageOf(page);
    return encoder ? DeliverPageJob(encoder->GuardedJob(), JobDelivery::Queue) : DeliveredJob{};
}

TQueueWindow* TfrmMain::ShowQueue()
{
    if (!queueWindow_)
        queueWindow_ = new TQueueWindow(this, QCoreApplication::applicationFilePath());
    queueWindow_->Refresh();
    queueWindow_->show();
    queueWindow_->raise();
    queueWindow_->activateWindow();
    return queueWindow_;
}
