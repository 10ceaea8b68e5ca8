#pragma once
// A free-form parameter text read as Windows reads it (cmd, then the C runtime of
// the program it starts), so both script dialects give a tool the same arguments.
#include <QList>
#include <QString>

enum class ScriptDialect; // JobScript.h

// A word as the program receives it, or an operator of cmd's as written.
struct ParamToken {
    bool isOperator = false;
    QString text;
    qsizetype from = 0, to = 0; // where it is written in the text, to excluded
};

struct ParamReading {
    QList<ParamToken> tokens;
    // Empty when the text reads; otherwise what stops it, naming the position.
    QString problem;
};

// Blanks separate words; double quotes group and are removed; backslashes count
// only before a double quote; outside quotes | || & && < > >> and a handle digit
// before a redirection (2> 2>&1) are operators, and ^ makes the next character
// plain. An unclosed double quote, an operator with no word after it or a ^ at the
// end is a problem. Positions count characters from firstPosition.
ParamReading ReadParamWords(const QString& text, qsizetype firstPosition = 1);

struct ParamText {
    QString text;
    QString refusal;
};

// The text as it goes into a script of the dialect: for cmd as it stands; for sh
// each word as written where sh reads it the same, else quoted to reach the tool
// byte for byte, the operators bare (cmd's & running one command after the other
// is sh's ;) and the blanks between as they were. A text that does not read is
// refused with a message naming the box.
ParamText ParamTextFor(ScriptDialect dialect, const QString& text, const QString& box,
                       qsizetype firstPosition = 1);
