/*
 * Wraps a control class Base so that each logged message or input method appends "Name what" to a
 * shared log and then passes on to Base, leaving Base's behaviour unchanged. FLog is a reference,
 * so the log must outlive every probe that writes to it.
 */
#pragma once
// Controls that write what happens to them into a shared log, for tests of input routing:
// "Name down 3,4", "Name click", "Name enter", "Name focus"...

#include "Controls.h"

#include <vector>

using namespace kv;

using TEventLog = std::vector<String>;

// Log entries of Base's mouse, click, hover, key and focus handling.
template <class Base> class TProbe : public Base {
public:
  TProbe(TComponent* Owner, TEventLog& Log, const String& Name) : Base(Owner), FLog(Log) {
    this->SetName(Name);
  }

  void WndProc(TMessage& Message) override {
    switch (Message.Msg) {
    case CM_MOUSEENTER:
      // Only messages with LParam 0 are logged; any other still reaches Base unlogged.
      if (Message.LParam == 0) Write("enter");
      break;
    case CM_MOUSELEAVE:
      if (Message.LParam == 0) Write("leave");
      break;
    case CM_ENTER:
      Write("cm-enter");
      break;
    case CM_EXIT:
      Write("cm-exit");
      break;
    case CM_FOCUSCHANGED:
      // The name logged is that of the control carried in LParam, not of the probe.
      Write("focus-changed " + reinterpret_cast<TControl*>(Message.LParam)->Name());
      break;
    case WM_SETFOCUS:
      Write("setfocus");
      break;
    case WM_KILLFOCUS:
      Write("killfocus");
      break;
    case WM_CONTEXTMENU:
      Write("contextmenu");
      break;
    default:
      break;
    }
    Base::WndProc(Message);
  }

protected:
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override {
    // Logs the button as its integer value, the client coordinates, and " double" when the shift
    // state holds ssDouble.
    Write(Format("down %d %d,%d%s", static_cast<int>(Button), X, Y,
                 Shift.Contains(ssDouble) ? " double" : ""));
    Base::MouseDown(Button, Shift, X, Y);
  }
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override {
    Write(Format("up %d %d,%d", static_cast<int>(Button), X, Y));
    Base::MouseUp(Button, Shift, X, Y);
  }
  void MouseMove(TShiftState Shift, int X, int Y) override {
    // LogMoves starts false, so mouse moves add nothing to the log unless a test sets it.
    if (LogMoves) Write(Format("move %d,%d", X, Y));
    Base::MouseMove(Shift, X, Y);
  }

public:
  void Click() override {
    Write("click");
    Base::Click();
  }
  void DblClick() override {
    Write("dblclick");
    Base::DblClick();
  }
  bool LogMoves = false;

protected:
  // Every entry starts with the probe's current name, which the constructor sets.
  void Write(const String& What) { FLog.push_back(this->Name() + " " + What); }
  TEventLog& FLog;
};

using TProbeControl = TProbe<TCustomControl>;
using TProbeGraphic = TProbe<TGraphicControl>;
