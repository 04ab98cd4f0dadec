#pragma once
// PanelWindows: the windows a row of the side columns opens with the row's
// data (a CEO's upgrade window, a tip's window). A window whose template is
// not shipped logs its missing template and nothing else happens.
class CEOInfo;
class TipInfo;

class PanelWindows {
public:
    static void OpenCEOUpgrade(CEOInfo *ceo);
    // The window of the tip's kind; a gift of no known kind opens nothing.
    static void OpenTip(TipInfo *tip, int factoryID);
};
