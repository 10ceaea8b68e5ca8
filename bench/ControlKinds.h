#pragma once
// The kinds of control the start-up census counts: how corvane_bench recognises
// one in Corvane's window and how bare_window makes a plain one of it again.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTextEdit>
#include <QToolButton>


namespace bench {

struct ControlKind {
    const char* name;
    const QMetaObject* type; // what a control of the window is an instance of
    bool container;          // its children are controls too, not its own workings
    QWidget* (*make)(const QString& text);
};

// In the order a control is matched: the first type it is an instance of names it.
inline const ControlKind kControlKinds[] = {
    {"QPlainTextEdit", &QPlainTextEdit::staticMetaObject, false,
     [](const QString& t) -> QWidget* { return new QPlainTextEdit(t); }},
    {"QTextEdit", &QTextEdit::staticMetaObject, false, [](const QString& t) -> QWidget* { return new QTextEdit(t); }},
    {"QComboBox", &QComboBox::staticMetaObject, false, [](const QString&) -> QWidget* { return new QComboBox; }},
    {"QSpinBox", &QAbstractSpinBox::staticMetaObject, false, [](const QString&) -> QWidget* { return new QSpinBox; }},
    {"QLineEdit", &QLineEdit::staticMetaObject, false, [](const QString& t) -> QWidget* { return new QLineEdit(t); }},
    {"QCheckBox", &QCheckBox::staticMetaObject, false, [](const QString& t) -> QWidget* { return new QCheckBox(t); }},
    {"QRadioButton", &QRadioButton::staticMetaObject, false,
     [](const QString& t) -> QWidget* { return new QRadioButton(t); }},
    {"QPushButton", &QPushButton::staticMetaObject, false,
     [](const QString& t) -> QWidget* { return new QPushButton(t); }},
    {"QToolButton", &QToolButton::staticMetaObject, false, [](const QString&) -> QWidget* { return new QToolButton; }},
    {"QGroupBox", &QGroupBox::staticMetaObject, true, [](const QString& t) -> QWidget* { return new QGroupBox(t); }},
    {"QLabel", &QLabel::staticMetaObject, false, [](const QString& t) -> QWidget* { return new QLabel(t); }},
};

// The kind a widget is counted as; nullptr for a plain holder of other widgets.
inline const ControlKind* KindOf(const QWidget* w)
{
    for (const ControlKind& k : kControlKinds)
        if (k.type->cast(w))
            return &k;
    return nullptr;
}

inline const ControlKind* KindNamed(const QString& name)
{
    for (const ControlKind& k : kControlKinds)
        if (name == QLatin1String(k.name))
            return &k;
    return nullptr;
}

} // namespace bench
