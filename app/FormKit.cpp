#include "FormKit.h"

#include "FieldShades.h"
#include "Mnemonics.h"

#include "BlankWrap.h"
#include "TMaskEdit.h"
#include "TSpinEdit.h"
#include "TTabSheet.h"

#include <QAbstractButton>
#include <QApplication>
#include <QShortcut>
#include <QToolButton>

#include <algorithm>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace form {

namespace {

// Parameter texts are one command-line line: Enter must not break them.
class EnterSwallower : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter)
                return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

template <typename W>
W* Named(W* w, const char* name, const QString& hint)
{
    w->setObjectName(QString::fromLatin1(name));
    if (!hint.isEmpty())
        w->setToolTip(hint);
    return w;
}

quint32 ToRgb(const QColor& c) { return Rgb(c.red(), c.green(), c.blue()); }
QColor FromRgb(quint32 c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

} // namespace

QLabel* Label(QWidget* parent, const QString& text, QWidget* buddy)
{
    auto* l = new QLabel(text, parent);
    if (buddy)
        l->setBuddy(buddy);
    return l;
}

TFilenameEdit* FileEdit(QWidget* parent, const char* name, TFilenameEdit::DialogKind kind,
                        const QString& filter, const QString& title, const QString& defaultExt,
                        int filterIndex)
{
    auto* e = Named(new TFilenameEdit(parent), name, {});
    e->setDialogKind(kind);
    e->setFilter(filter);
    e->setFilterIndex(filterIndex);
    e->setDialogTitle(title);
    e->setDefaultExt(defaultExt);
    return e;
}

QComboBox* Combo(QWidget* parent, const char* name, const QStringList& items, int index,
                 const QString& hint, int visibleRows)
{
    auto* c = Named(new QComboBox(parent), name, hint);
    c->addItems(items);
    c->setCurrentIndex(index);
    if (visibleRows > 0)
        c->setMaxVisibleItems(visibleRows);
    return c;
}

TSpinEdit* Spin(QWidget* parent, const char* name, int minimum, int maximum, int increment,
                int maxLength, int value, const QString& hint)
{
    auto* s = Named(new TSpinEdit(parent), name, hint);
    s->setMinimum(minimum);
    s->setMaximum(maximum);
    s->setIncrement(increment);
    s->setMaxLength(maxLength);
    s->setValue(value);
    return s;
}

QCheckBox* Check(QWidget* parent, const char* name, const QString& caption, bool checked,
                 const QString& hint)
{
    auto* c = Named(new QCheckBox(caption, parent), name, hint);
    c->setChecked(checked);
    return c;
}

QPushButton* Button(QWidget* parent, const char* name, const QString& caption, const QString& hint)
{
    return Named(new QPushButton(caption, parent), name, hint);
}

QPushButton* InfoButton(QWidget* parent, const char* name)
{
    auto* b = Button(parent, name, QStringLiteral("i"), QStringLiteral("Media info"));
    b->setFixedWidth(24);
    return b;
}

QPlainTextEdit* Memo(QWidget* parent, const char* name, const QString& hint)
{
    auto* m = Named(new QPlainTextEdit(parent), name, hint);
    WrapAtBlanksOnly(m);
    SetMemoEditable(m, false);
    m->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m->installEventFilter(new EnterSwallower(m));
    return m;
}

void SetMemoEditable(QPlainTextEdit* memo, bool editable)
{
    memo->setReadOnly(!editable);
    // The text area paints with the Base colour, so that is the one to change.
    const QPalette app = QApplication::palette();
    const MemoShades shades = MemoShadesFor(ToRgb(app.color(QPalette::Button)), ToRgb(app.color(QPalette::Base)),
                                            ToRgb(app.color(QPalette::Text)));
    QPalette palette = memo->palette();
    palette.setColor(QPalette::Base, FromRgb(editable ? shades.edit : shades.view));
    memo->setPalette(palette);
}

TMaskEdit* Duration(QWidget* parent, const char* name)
{
    auto* e = Named(new TMaskEdit(parent), name, {});
    e->setText(QStringLiteral("00:00:00"));
    return e;
}

QFrame* Panel(QWidget* parent)
{
    auto* p = new QFrame(parent);
    p->setFrameShape(QFrame::Panel);
    p->setFrameShadow(QFrame::Raised);
    p->setLineWidth(1);
    return p;
}

namespace {
const char* const kLabelGrid = "labelGrid";
}

EncoderPage NewEncoderPage(QWidget* pages, const char* name, QPushButton* encode)
{
    auto* page = new TTabSheet(pages);
    page->setObjectName(QString::fromLatin1(name));
    auto* v = new QVBoxLayout(page);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    auto* main = Panel(page);
    auto* strip = Panel(page);
    strip->setFixedHeight(kStripHeight);
    auto* h = new QHBoxLayout(strip);
    h->setContentsMargins(4, 3, 6, 3);
    h->addStretch();
    encode->setParent(strip);
    encode->setMinimumWidth(130);
    h->addWidget(encode);
    v->addWidget(main, 1);
    v->addWidget(strip);
    auto* column = new QVBoxLayout(main);
    column->setContentsMargins(8, 6, 8, 6);
    column->setSpacing(6);
    return {page, main, column};
}

QGridLayout* Grid(bool labelColumn)
{
    auto* g = new QGridLayout;
    g->setContentsMargins(0, 0, 0, 0);
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(3);
    if (labelColumn)
        g->setObjectName(QString::fromLatin1(kLabelGrid));
    return g;
}

void EqualiseLabelColumns(QWidget* window)
{
    const QList<QGridLayout*> grids = window->findChildren<QGridLayout*>(QString::fromLatin1(kLabelGrid));
    int width = 0;
    for (QGridLayout* g : grids)
        for (int i = 0; i < g->count(); ++i) {
            int row = 0, column = 0, rows = 0, columns = 0;
            g->getItemPosition(i, &row, &column, &rows, &columns);
            // Only what stands in the label column alone: a row spanning the grid is no label.
            if (column == 0 && columns == 1)
                width = qMax(width, g->itemAt(i)->sizeHint().width());
        }
    for (QGridLayout* g : grids)
        g->setColumnMinimumWidth(0, width);
}

void FileRow(QGridLayout* g, int row, const QString& label, QWidget* edit, QWidget* extra)
{
    g->addWidget(Label(edit->parentWidget(), label, edit), row, 0);
    if (extra) {
        auto* h = new QHBoxLayout;
        h->setSpacing(2);
        h->addWidget(edit, 1);
        h->addWidget(extra);
        g->addLayout(h, row, 1);
    } else {
        g->addWidget(edit, row, 1);
    }
}

void LabelledRow(QGridLayout* g, int row, const QString& label, QWidget* field, int span)
{
    g->addWidget(Label(field->parentWidget(), label, field), row, 0);
    g->addWidget(field, row, 1, 1, span);
}

QLayout* MemoBlock(QWidget* parent, const QString& title, QPlainTextEdit* memo, QPushButton* reset,
                   QPushButton* edit)
{
    auto* v = new QVBoxLayout;
    v->setSpacing(2);
    auto* h = new QHBoxLayout;
    h->setSpacing(2);
    h->addWidget(Label(parent, title, memo), 1);
    for (QPushButton* b : {reset, edit}) {
        b->setFixedWidth(48);
        h->addWidget(b);
    }
    v->addLayout(h);
    v->addWidget(memo, 1);
    return v;
}

QPushButton* ResetButton(QWidget* parent, const char* name, const QString& hint)
{
    return Button(parent, name, QStringLiteral("Reset"), hint);
}

QPushButton* EditButton(QWidget* parent, const char* name)
{
    return Button(parent, name, QStringLiteral("Edit"));
}

QList<QWidget*> VisualOrder(QLayout* layout)
{
    QList<QLayoutItem*> items;
    for (int i = 0; i < layout->count(); ++i)
        items << layout->itemAt(i);
    if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
        const auto cell = [grid](QLayoutItem* item) {
            int row = 0, column = 0, rows = 0, columns = 0;
            grid->getItemPosition(grid->indexOf(item), &row, &column, &rows, &columns);
            return std::make_pair(row, column);
        };
        std::stable_sort(items.begin(), items.end(),
                         [&](QLayoutItem* a, QLayoutItem* b) { return cell(a) < cell(b); });
    }
    QList<QWidget*> order;
    for (QLayoutItem* item : items) {
        if (QWidget* w = item->widget()) {
            order << w;
            if (w->layout())
                order << VisualOrder(w->layout());
        } else if (QLayout* inner = item->layout()) {
            order << VisualOrder(inner);
        }
    }
    return order;
}

void SetVisualTabOrder(QWidget* page)
{
    QList<QWidget*> chain;
    for (QWidget* w : VisualOrder(page->layout()))
        if (w->focusPolicy() & Qt::TabFocus)
            chain << w;
    for (int i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain.at(i - 1), chain.at(i));
}

void AssignMnemonics(QWidget* page, const QString& taken, const QList<QAbstractButton*>& plainCaptions,
                     const QList<QAbstractButton*>& giveWay)
{
    QList<QWidget*> owners;
    QStringList captions;
    for (QWidget* w : VisualOrder(page->layout())) {
        const auto* label = qobject_cast<QLabel*>(w);
        const bool buddied = label && label->buddy() && (label->buddy()->focusPolicy() & Qt::TabFocus);
        const auto* button = qobject_cast<QAbstractButton*>(w);
        if (buddied || (button && !qobject_cast<const QToolButton*>(button) && !button->text().isEmpty())) {
            owners << w;
            captions << (label ? label->text() : button->text());
        }
    }
    // The buttons that give way go last: where a page has more captions than
    // letters, a field's label keeps its letter first.
    int optionalFrom = int(owners.size());
    for (int i = optionalFrom - 1; i >= 0; --i)
        if (auto* b = qobject_cast<QAbstractButton*>(owners[i]); b && giveWay.contains(b)) {
            owners.append(owners.takeAt(i));
            captions.append(captions.takeAt(i));
            --optionalFrom;
        }
    const QList<int> positions = MnemonicPositions(captions, taken, optionalFrom);
    for (int i = 0; i < owners.size(); ++i) {
        if (positions[i] < 0)
            continue;
        auto* button = qobject_cast<QAbstractButton*>(owners[i]);
        if (button && plainCaptions.contains(button)) {
            // Not the button's own shortcut: setting its caption would clear that.
            const QChar letter = captions[i].at(positions[i]).toUpper();
            auto* shortcut = new QShortcut(QKeySequence(Qt::ALT | Qt::Key(letter.unicode())), button);
            QObject::connect(shortcut, &QShortcut::activated, button, [button] {
                if (!button->isEnabled())
                    return;
                button->setFocus(Qt::ShortcutFocusReason);
                button->animateClick();
            });
            button->setToolTip(button->toolTip() + (button->toolTip().isEmpty() ? QString() : QStringLiteral("\n")) +
                               QStringLiteral("Alt+") + letter);
        } else if (button) {
            button->setText(WithMnemonic(captions[i], positions[i]));
        } else {
            static_cast<QLabel*>(owners[i])->setText(WithMnemonic(captions[i], positions[i]));
        }
    }
}

QFont FixedPitchFont()
{
    // Consolas first in the platform's fixed font's family list: no font is looked
    // up until the report needs one.
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setFamilies(QStringList{QStringLiteral("Consolas")} + mono.families());
    mono.setPixelSize(11);
    return mono;
}

} // namespace form
