#pragma once
#include <QString>

#include <vector>

class QWidget;
class TEncoderPage;
class TfrmMain;

// The encoder pages, one row each in page order: start-up arguments, presets, the
// shell mode, the preview and the settings take the pages from here. A page's
// encode button, its start-up fields and its auto-detect are its class's own.
struct EncoderPageRow {
    const char* keyword;      // names the page on the command line and its presets (any letter case)
    const char* caption;      // the tab's
    const char* presetGroup;  // the store group of its presets
    const char* scriptPrefix; // its job script's name starts so, unless the page fixes the path
    const char* stripName;    // the ending of its preset controls' names
    int paths;                // how many paths the start-up arguments may give, the input first
    const char* shellPaths;   // the tool and the paths, as the shell mode's help names them
    TEncoderPage* (*make)(TfrmMain& window, const EncoderPageRow& row, QWidget* pages);
};
const std::vector<EncoderPageRow>& EncoderPageRows();
// The row a keyword names; nullptr for none.
const EncoderPageRow* EncoderPageRowOf(const QString& keyword);
