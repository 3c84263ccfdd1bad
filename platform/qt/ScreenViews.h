#pragma once

#include "platform/qt/DialogUnits.h"
#include "platform/toolkit/ToolkitTypes.h"

#include <QPointer>

#include <map>
#include <vector>

class QAction;
class QLabel;
class QMainWindow;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QWidget;

// What the Qt toolkit keeps of each open window and control: the runtime's data and the widgets
// that show it. Plain records, no code of their own (so no source file of this name).

namespace tamberlo::qt {

class Announcer;

struct ControlView {
    toolkit::ControlData data;
    QPointer<QWidget> widget;
    QPointer<QAction> action; // a menu or menu item
    QPointer<QMenu> menu;
    bool edited = false; // an entry's text typed but not yet reported
};

struct StatusSection {
    QPointer<QLabel> label;
    int minimum = 0; // pixels
    bool stretches = false;
};

struct WindowView {
    toolkit::WindowData data;
    QPointer<QWidget> top; // what is shown and closed
    QPointer<QWidget> client;
    QPointer<QMainWindow> main;
    QPointer<QMdiArea> area;
    QPointer<QMdiSubWindow> sub;
    std::vector<StatusSection> status;
    std::map<int, ControlView> controls;
    std::vector<int> order; // control numbers in the runtime's order
    DialogUnits fontUnits;  // from the window's font
    DialogUnits units;      // in use: the font's, or smaller where the room is short
    bool enabled = true;
    int focus = 0;            // the control the runtime knows to have the focus
    bool userActed = false;   // a key or button was pressed in it
    bool shortOfRoom = false; // a top-level window smaller than asked, to fit the screen
    QPointer<Announcer> announcer;
};

} // namespace tamberlo::qt
