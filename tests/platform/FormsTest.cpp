/*
 * Tests the forms layer against a headless backend: paint order and timing, handle creation and
 * message dispatch, inherited font and colour, modal loops, closing, form placement, reading and
 * writing form descriptions, bounds checks, and how failing or restless paints are reported. The
 * Forms fixture gives each test a shown form, named TestForm, plus helpers. Pixel reads a form
 * pixel after pending paints have run, while Surface().At reads whatever is already there. Queue
 * and QueueClick stage backend events that ShowModal, Run and Process then consume. TFilled and
 * TFilledGraphic fill their whole area with one colour, so a single pixel shows which control
 * painted it.
 */
#include "support/FormFixture.h"
#include "support/ProbeControls.h"

#include "Streaming.h"
#include "TypInfo.h"
#include "Win32.h"

#include <gtest/gtest.h>

using namespace kv;

namespace {

using kv::backend::Event;
using kv::backend::EventType;

// Converted to RGB and cast back, so it compares equal to pixels read from a surface rather than
// to the clBtnFace system-colour constant.
const TColor Face = static_cast<TColor>(ColorToRGB(clBtnFace));

// A windowed control that fills its client area with one colour.
class TFilled : public TCustomControl {
public:
  TFilled(TComponent* Owner, TColor Fill) : TCustomControl(Owner), FillColor(Fill) {}
  TColor FillColor;
  // Counts Paint calls, so a test can tell whether an invalidation led to a real repaint and how
  // many.
  int Paints = 0;

protected:
  // Fills the whole client rect with FillColor. Changing FillColor alone repaints nothing, so
  // tests pair it with Invalidate or Repaint.
  void Paint() override {
    ++Paints;
    Canvas()->Brush()->SetColor(FillColor);
    Canvas()->FillRect(ClientRect());
  }
};

// A graphic control that fills its area, for painting during its parent's paint.
class TFilledGraphic : public TGraphicControl {
public:
  TFilledGraphic(TComponent* Owner, TColor Fill) : TGraphicControl(Owner), FillColor(Fill) {}
  TColor FillColor;

protected:
  void Paint() override {
    Canvas()->Brush()->SetColor(FillColor);
    Canvas()->FillRect(ClientRect());
  }
};

// Sets the parent before the bounds and returns the same pointer with its own type, so the caller
// keeps access to fields such as Paints. The top coordinate is named T_ because T is the template
// parameter.
template <class T> T* Place(T* C, TWinControl* Parent, int L, int T_, int W, int H) {
  C->SetParent(Parent);
  C->SetBounds(L, T_, W, H);
  return C;
}

class Forms : public FormFixture {
protected:
  // A dialog whose OK control sets the modal result; its client area starts at (600, 100).
  TForm* MakeDialog(TFilled*& Ok) {
    // Has no owner and is not deleted here.
    auto* Dialog = new TForm(nullptr);
    Dialog->SetBorderStyle(bsNone);
    // With no border the window bounds equal the client area, and x = 600 lies past the main form.
    // Ok's centre is therefore at (650, 125) in screen terms.
    Dialog->SetBounds(600, 100, 200, 100);
    Ok = Place(new TFilled(Dialog, clWhite), Dialog, 10, 10, 80, 30);
    // Setting the modal result is what ends the dialog's ShowModal loop.
    Ok->OnClick = [Dialog](TObject*) { Dialog->SetModalResult(mrOk); };
    return Dialog;
  }
};

// ---- Painting -----------------------------------------------------------------------------------

TEST_F(Forms, ParentsPaintBeforeChildrenAndGraphicControlsUnderWindowedOnes) {
  // The panel covers form pixels x 10..109 and y 10..69. Shape covers x 15..54 and y 15..34, and
  // the lime control covers x 40..79 and y 20..49.
  auto* Panel = Place(new TFilled(Form, clRed), Form, 10, 10, 100, 60);
  auto* Shape = Place(new TFilledGraphic(Form, clBlue), Panel, 5, 5, 40, 20);
  Place(new TFilled(Form, clLime), Panel, 30, 10, 40, 30); // over part of Shape
  (void)Shape;
  EXPECT_EQ(Pixel(5, 5), Face); // the form's clBtnFace
  EXPECT_EQ(Pixel(10, 10), clRed);
  // Bounds are exclusive at the right and bottom, so (109, 69) is the panel's last pixel and (110,
  // 70) is the form again.
  EXPECT_EQ(Pixel(109, 69), clRed);
  EXPECT_EQ(Pixel(110, 70), Face);
  EXPECT_EQ(Pixel(15, 15), clBlue);
  EXPECT_EQ(Pixel(39, 19), clBlue);
  EXPECT_EQ(Pixel(40, 20), clLime); // the windowed sibling lies above the graphic control
  EXPECT_EQ(Pixel(20, 45), clRed);  // below Shape, beside the green control
}

// A form gets its pixels when it is first shown or drawn on, at the size of that moment; until
// then resizing it fills nothing.
TEST_F(Forms, SurfaceIsMadeWhenTheFormIsFirstShownOrDrawnOn) {
  // Each pass makes the surface a different way: by showing the form, or by reading through a
  // child's canvas.
  for (const bool DrawFirst : {false, true}) {
    TForm Other(nullptr);
    Other.SetBounds(10, 10, 300, 200);
    // The client width changes before any surface exists. The check at the end shows the surface
    // takes the size of the moment it is made: 250, not 300 minus the frame.
    Other.SetClientWidth(250);
    EXPECT_TRUE(Other.Surface().Pixels.empty());
    if (DrawFirst) {
      auto* Panel = Place(new TFilled(&Other, clRed), &Other, 0, 0, 10, 10);
      // Reading a single pixel through a child's canvas is enough to make the form's surface.
      Panel->Canvas()->Pixels(1, 1);
    } else {
      Other.Show();
    }
    EXPECT_EQ(Other.Surface().Width, 250) << (DrawFirst ? "drawn on" : "shown");
    EXPECT_EQ(Other.Surface().Height, Other.ClientHeight());
    Other.SetClientWidth(260);
    EXPECT_EQ(Other.Surface().Width, 260) << "a form with pixels resizes them at once";
  }
}

TEST_F(Forms, InvalidatePaintsAgainOnlyWhenTheLoopGetsToIt) {
  auto* Panel = Place(new TFilled(Form, clRed), Form, 10, 10, 100, 60);
  EXPECT_EQ(Pixel(20, 20), clRed);
  const int Before = Panel->Paints;
  Panel->FillColor = clYellow;
  Panel->Invalidate();
  // Invalidate only marks the area dirty, so the raw surface still holds the old red. Pixel lets
  // the loop paint, which yields yellow and exactly one more Paint.
  EXPECT_EQ(static_cast<TColor>(Form->Surface().At(20, 20)), clRed);
  EXPECT_EQ(Pixel(20, 20), clYellow);
  EXPECT_EQ(Panel->Paints, Before + 1);
  EXPECT_EQ(Pixel(20, 20), clYellow);
  EXPECT_EQ(Panel->Paints, Before + 1) << "nothing was dirty";

  Panel->FillColor = clAqua;
  // Repaint paints at once, so the raw surface already shows aqua without any processing.
  Panel->Repaint();
  EXPECT_EQ(static_cast<TColor>(Form->Surface().At(20, 20)), clAqua);

  // Hiding the panel exposes the form beneath it, which paints in its face colour.
  Panel->SetVisible(false);
  EXPECT_EQ(Pixel(20, 20), Face);
}

TEST_F(Forms, PaintingReachesTheScreenThroughTheBackend) {
  Place(new TFilled(Form, clRed), Form, 10, 10, 100, 60);
  // Process runs the pending paints and presents them, so the backend capture sees the panel.
  Process();
  const auto Shot = Headless().CaptureWindow(Form->WindowId());
  EXPECT_EQ(static_cast<TColor>(Shot.At(10, 10)), clRed);
  EXPECT_EQ(static_cast<TColor>(Shot.At(5, 5)), Face);
}

// A context from GetDC reaches the screen with every presentation while it is held: its
// holder draws between events (a splitter's drag line).
TEST_F(Forms, GetDCDrawsOnTheWindowsPartOfItsForm) {
  auto* Panel = Place(new TFilled(Form, clRed), Form, 10, 10, 100, 60);
  Process();
  const auto Shown = [this](int X, int Y) {
    return static_cast<TColor>(Headless().CaptureWindow(Form->WindowId()).At(X, Y));
  };
  // Coordinates on this context are relative to the panel, so (3, 4) shows at form pixel (13, 14).
  HDC DC = GetDC(Panel->Handle());
  ASSERT_NE(DC, nullptr);
  SetPixel(DC, 3, 4, clBlue);
  // x = 100 is one past the panel's width of 100, so this pixel is dropped and form pixel (110,
  // 14) keeps the face colour.
  SetPixel(DC, 100, 4, clBlue); // outside the window: clipped
  Process();
  EXPECT_EQ(Shown(13, 14), clBlue);
  EXPECT_EQ(Shown(110, 14), Face);
  // A pixel drawn after the first presentation still reaches the screen, because the context stays
  // live until it is released.
  SetPixel(DC, 5, 4, clBlue);
  Process();
  EXPECT_EQ(Shown(15, 14), clBlue);
  // ReleaseDC returns 1 for a context it released.
  EXPECT_EQ(ReleaseDC(Panel->Handle(), DC), 1);

  HDC ScreenDC = GetDC(nullptr); // for measuring: draws nowhere
  ASSERT_NE(ScreenDC, nullptr);
  ReleaseDC(nullptr, ScreenDC);
}

// ---- Handles and messages -----------------------------------------------------------------------

class TEditLike : public TCustomControl {
public:
  using TCustomControl::TCustomControl;
  // Added to the window style in CreateParams, so a new value only takes effect when the handle is
  // made again.
  DWORD Alignment = ES_LEFT;
  int SelStart = 0, SelEnd = 0;

  // Handles the two selection messages itself. EM_SETSEL stores WParam and LParam as the
  // selection. EM_GETSEL writes them through the DWORD pointers the caller passes in WParam and
  // LParam. Every other message goes to the base class.
  void WndProc(TMessage& Message) override {
    if (Message.Msg == EM_SETSEL) {
      SelStart = static_cast<int>(Message.WParam);
      SelEnd = static_cast<int>(Message.LParam);
      return;
    }
    if (Message.Msg == EM_GETSEL) {
      *reinterpret_cast<DWORD*>(Message.WParam) = SelStart;
      *reinterpret_cast<DWORD*>(Message.LParam) = SelEnd;
      return;
    }
    TCustomControl::WndProc(Message);
  }

protected:
  void CreateParams(TCreateParams& Params) override {
    TCustomControl::CreateParams(Params);
    Params.Style |= Alignment;
  }
};

TEST_F(Forms, HandlesAreMadeWhenNeededAndRecreatedWithNewParams) {
  auto* Edit = new TEditLike(Form);
  EXPECT_FALSE(Edit->HandleAllocated());
  Edit->SetParent(Form); // the shown form has its handle, so the child gets one
  ASSERT_TRUE(Edit->HandleAllocated());
  // FindControl maps the handle back to the control that owns it.
  EXPECT_EQ(FindControl(Edit->Handle()), Edit);
  // ES_LEFT is zero in Win32, so this checks that neither the centre nor the right bit is set.
  EXPECT_EQ(Edit->Handle()->Params.Style & (ES_CENTER | ES_RIGHT), DWORD(ES_LEFT));
  Edit->Alignment = ES_RIGHT;
  // Rebuilds the handle, which runs CreateParams again with the new Alignment.
  Edit->RecreateWnd();
  EXPECT_EQ(Edit->Handle()->Params.Style & (ES_CENTER | ES_RIGHT), DWORD(ES_RIGHT));

  // Goes through the handle and into TEditLike::WndProc, not to the control directly.
  SendMessageA(Edit->Handle(), EM_SETSEL, 2, 5);
  DWORD Start = 0, End = 0;
  SendMessageA(Edit->Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&Start),
               reinterpret_cast<LPARAM>(&End));
  EXPECT_EQ(Start, 2u);
  EXPECT_EQ(End, 5u);
}

TEST_F(Forms, ParentFontAndColourFollowTheParent) {
  auto* Panel = Place(new TCustomControl(Form), Form, 0, 0, 10, 10);
  // The child is owned by the form but parented to Panel, and it takes its colour and font from
  // its parent.
  auto* Child = Place(new TGraphicControl(Form), Panel, 0, 0, 5, 5);
  Panel->SetColor(clRed);
  Panel->Font()->SetHeight(-20);
  EXPECT_EQ(Child->Color(), clRed);
  EXPECT_EQ(Child->Font()->Height(), -20);
  EXPECT_TRUE(Child->ParentFont());
  // Changing the child's own font clears ParentFont, so the panel's later -30 does not reach it
  // until ParentFont is set again.
  Child->Font()->SetName("Arial");
  EXPECT_FALSE(Child->ParentFont());
  Panel->Font()->SetHeight(-30);
  EXPECT_EQ(Child->Font()->Height(), -20);
  Child->SetParentFont(true);
  // Setting ParentFont back copies the parent's current font, not the one it had before.
  EXPECT_EQ(Child->Font()->Height(), -30);
}

// ---- Modal forms and the main loop --------------------------------------------------------------

TEST_F(Forms, ShowModalReturnsTheModalResultSetByAClick) {
  TFilled* Ok = nullptr;
  TForm* Dialog = MakeDialog(Ok);
  auto* Behind = Place(new TFilled(Form, clRed), Form, 10, 10, 50, 50);
  int BehindClicks = 0;
  Behind->OnClick = [&](TObject*) { ++BehindClicks; };
  QueueClick(Centre(Behind)); // the modal form keeps input to itself
  QueueClick(Centre(Ok));
  // The queued events are consumed in order by the modal loop. The click on Behind is withheld
  // because input stays with the modal form. The click on Ok sets mrOk, which ends the loop and
  // hides the dialog.
  EXPECT_EQ(Dialog->ShowModal(), mrOk);
  EXPECT_FALSE(Dialog->Visible());
  EXPECT_EQ(BehindClicks, 0);
}

TEST_F(Forms, ClosingAModalFormGivesCancelUnlessCloseQueryRefuses) {
  TFilled* Ok = nullptr;
  TForm* Dialog = MakeDialog(Ok);
  // The handle must exist before events can be addressed to its WindowId.
  Dialog->HandleNeeded();
  int Queries = 0;
  // Refuses the first close and accepts the second, so both queued requests are needed.
  Dialog->OnCloseQuery = [&](TObject*, bool& CanClose) { CanClose = ++Queries > 1; };
  Queue(Event::OfWindow(EventType::CloseRequest, Dialog->WindowId()));
  Queue(Event::OfWindow(EventType::CloseRequest, Dialog->WindowId()));
  // A close that OnCloseQuery accepts ends the modal loop with mrCancel.
  EXPECT_EQ(Dialog->ShowModal(), mrCancel);
  EXPECT_EQ(Queries, 2);
}

TEST_F(Forms, AModalLoopWithNoInputLeftRaisesInsteadOfHanging) {
  TFilled* Ok = nullptr;
  TForm* Dialog = MakeDialog(Ok);
  // With nothing queued, the loop would otherwise wait forever. The raise also undoes the modal
  // state: the dialog is hidden again and ModalForm is cleared.
  EXPECT_THROW(Dialog->ShowModal(), EInvalidOperation);
  EXPECT_FALSE(Dialog->Visible());
  EXPECT_EQ(Application->ModalForm(), nullptr);
  EXPECT_THROW(Form->ShowModal(), EInvalidOperation) << "a visible form cannot become modal";
}

TEST_F(Forms, ClosingTheMainFormEndsRun) {
  TForm* Main = nullptr;
  // The first form made through CreateForm becomes the main form.
  Application->CreateForm(Main);
  ASSERT_EQ(Application->MainForm(), Main);
  Main->HandleNeeded();
  bool Closed = false;
  Main->OnClose = [&](TObject*, TCloseAction&) { Closed = true; };
  Queue(Event::OfWindow(EventType::CloseRequest, Main->WindowId()));
  // Run shows the main form and loops until the queued close request reaches it.
  Application->Run();
  EXPECT_TRUE(Closed);
  EXPECT_TRUE(Main->Visible()) << "Run showed it; closing the main form only ends the loop";
  // Ending Run by closing the main form does not set Terminated.
  EXPECT_FALSE(Application->Terminated());
  // Deleting the main form clears Application->MainForm.
  delete Main;
  EXPECT_EQ(Application->MainForm(), nullptr);
}

TEST_F(Forms, CaFreeReleasesTheFormAfterTheMessage) {
  TFilled* Ok = nullptr;
  TForm* Other = MakeDialog(Ok);
  Other->Show();
  // caFree frees the form after the close message has been handled. Other must not be used after
  // Process.
  Other->OnClose = [](TObject*, TCloseAction& Action) { Action = caFree; };
  const int Before = Screen->FormCount();
  Queue(Event::OfWindow(EventType::CloseRequest, Other->WindowId()));
  Process();
  EXPECT_EQ(Screen->FormCount(), Before - 1);
}

TEST_F(Forms, PositionsAndFramesPlaceTheClientArea) {
  auto* F = new TForm(nullptr);
  F->SetBorderStyle(bsToolWindow);
  F->SetClientWidth(366);
  F->SetClientHeight(208);
  F->SetPosition(poScreenCenter);
  F->Show();
  const TRect M = FormFrameMargins(bsToolWindow);
  // The outer size is the client size plus the frame margins of the chosen border style.
  EXPECT_EQ(F->Width(), 366 + M.left + M.right);
  // poScreenCenter centres the form on the headless 1024 x 768 screen. For example, a width of W
  // puts Left at (1024 - W) / 2.
  EXPECT_EQ(F->Left(), (1024 - F->Width()) / 2);
  EXPECT_EQ(F->Top(), (768 - F->Height()) / 2);
  // The backend reports the client area in screen coordinates: the form's position moved by the
  // left and top margins.
  const RECT Client = Headless().WindowBounds(F->WindowId());
  EXPECT_EQ(Client, Rect(F->Left() + M.left, F->Top() + M.top, F->Left() + M.left + 366,
                         F->Top() + M.top + 208));
  EXPECT_EQ(Headless().KindOf(F->WindowId()), kv::backend::WindowKind::ToolWindow);
  F->SetCaption("Title");
  EXPECT_EQ(Headless().WindowTitle(F->WindowId()), "Title");
}

// ---- Form descriptions --------------------------------------------------------------------------

class TDescribedForm : public TForm {
  KV_CLASS(TDescribedForm, TForm)
public:
  using TForm::TForm;
  // Set by name from the description while it is read; they stay null if no component of that name
  // exists.
  TCustomControl* Left1 = nullptr;
  TCustomControl* Inner1 = nullptr;
  TCustomControl* Client1 = nullptr;
  int Created = 0;
  int InnerClicks = 0;
  void FormCreate(TObject*) { ++Created; }
  void InnerClick(TObject*) { ++InnerClicks; }
};

// Registers the class, its fields and its methods under their names, so reading a description can
// bind component names to fields and handler names to methods. The initialiser runs at namespace
// scope, before any test; the bool exists only to make it run.
const bool DescribedRegistered = [] {
  RegisterClass<TDescribedForm>()
      .Field("Left1", &TDescribedForm::Left1)
      .Field("Inner1", &TDescribedForm::Inner1)
      .Field("Client1", &TDescribedForm::Client1)
      .Method("FormCreate", &TDescribedForm::FormCreate)
      .Method("InnerClick", &TDescribedForm::InnerClick);
  return true;
}();

TEST_F(Forms, AFormReadsItsOwnDescriptionByClassName) {
  auto* F = NewForm<TDescribedForm>(nullptr);
  // FormCreate ran exactly once while the form was being built.
  EXPECT_EQ(F->Created, 1);
  EXPECT_EQ(F->Caption(), "Described");
  EXPECT_EQ(F->BorderStyle(), bsToolWindow);
  EXPECT_EQ(F->ClientWidth(), 366);
  EXPECT_EQ(F->ClientHeight(), 208);
  ASSERT_NE(F->Inner1, nullptr);
  EXPECT_EQ(F->Inner1->Parent(), F->Left1);
  EXPECT_EQ(F->Inner1->Cursor(), crHandPoint);
  EXPECT_EQ(F->Left1->BoundsRect(), Rect(0, 0, 180, 208)); // aligned once loading ended
  // Client1 takes what is left after Left1's 180 pixels: 366 - 180 = 186 wide, starting at x 180.
  EXPECT_EQ(F->Client1->BoundsRect(), Rect(180, 0, 366, 208));

  F->Show();
  // Showing the form focuses Inner1.
  EXPECT_EQ(F->FocusedControl(), F->Inner1);
  Click(F->Inner1);
  EXPECT_EQ(F->InnerClicks, 1);

  // Writing the form back shows the properties that were read, and names the event handler by its
  // registered method name.
  const String Text = WriteComponentText(F);
  EXPECT_NE(Text.find("Cursor = crHandPoint"), String::npos) << Text;
  EXPECT_NE(Text.find("Align = alLeft"), String::npos) << Text;
  EXPECT_NE(Text.find("OnClick = InnerClick"), String::npos) << Text;
}

TEST_F(Forms, AControlCannotHoldChildrenUnlessItIsWindowed) {
  const String Text = "object TestForm: TForm\n"
                      "  object G: TGraphicControl\n"
                      "    object C: TCustomControl\n"
                      "    end\n"
                      "  end\n"
                      "end\n";
  auto* F = new TForm(nullptr);
  EXPECT_THROW(ReadComponentText(Text, F), Exception);
  delete F;
}

} // namespace

namespace {

// Bounds that no window system could place are refused with a message, never wrapped around.
TEST_F(Forms, OutOfRangeBoundsAreRefused) {
  // At (1, 2) with size 3 x 4, the bounds rect is (1, 2, 4, 6).
  auto* C = Place(new TCustomControl(Form), Form, 1, 2, 3, 4);
  // Each row is out of range in a different way: left at the int maximum, top at the int minimum,
  // an oversized width, and an oversized height.
  const int Bad[][4] = {
      {2147483647, 0, 1, 1}, {0, -2147483647 - 1, 1, 1}, {0, 0, 1000001, 1}, {0, 0, 1, 2000000000}};
  for (const auto& B : Bad) {
    EXPECT_THROW(C->SetBounds(B[0], B[1], B[2], B[3]), EInvalidOperation);
    // A refused call leaves the bounds exactly as they were.
    EXPECT_EQ(C->BoundsRect(), Rect(1, 2, 4, 6));
  }
  // A negative width is clamped to zero rather than refused.
  C->SetWidth(-5);
  EXPECT_EQ(C->Width(), 0);
  EXPECT_THROW(Form->SetClientWidth(100000), EInvalidOperation);

  auto* F = new TForm(nullptr);
  try {
    ReadComponentText("object F: TForm\n  Left = 2147483647\nend\n", F);
    ADD_FAILURE() << "no error";
  } catch (const Exception& E) {
    EXPECT_NE(E.Message().find("Line 2"), String::npos) << E.Message();
  }
  delete F;
}

class TFailingPaint : public TCustomControl {
public:
  using TCustomControl::TCustomControl;
  int Paints = 0;

protected:
  void Paint() override {
    ++Paints;
    // Raises on every call, so a second Paint would mean the failing control was painted again.
    throw EInvalidOperation("paint failed");
  }
};

TEST_F(Forms, APaintThatRaisesIsReportedOnce) {
  std::vector<String> Reported;
  Application->OnException = [&](TObject*, const std::exception& E) {
    Reported.push_back(E.what());
  };
  auto* C = Place(new TFailingPaint(Form), Form, 0, 0, 10, 10);
  Process();
  // The second Process shows the failed paint is not retried: one Paint and one report through
  // OnException.
  Process();
  EXPECT_EQ(C->Paints, 1);
  EXPECT_EQ(Reported, std::vector<String>{"paint failed"});
}

// Painting only reads. A graphic control that sizes itself in its Paint, or one that asks for
// its own repaint there, changes what its form is painting: the form paints once, and the
// request is reported with the control's name instead of being painted round after round.
class TRestlessGraphic : public TGraphicControl {
public:
  TRestlessGraphic(TComponent* Owner, bool Resize) : TGraphicControl(Owner), FResize(Resize) {}
  int Paints = 0;

protected:
  void Paint() override {
    ++Paints;
    if (FResize)
      SetWidth(Width() + 1);
    else
      Invalidate();
  }

private:
  bool FResize;
};

TEST_F(Forms, AControlThatChangesWhatIsPaintedWhilePaintingIsReported) {
#ifdef NDEBUG
  // The restless-paint check is an assertion-build check, so release builds skip the test.
  GTEST_SKIP() << "the check is made in builds with assertions";
#endif
  for (const bool Resize : {false, true}) {
    SCOPED_TRACE(Resize ? "resizes itself" : "invalidates itself");
    std::vector<String> Reported;
    Application->OnException = [&](TObject*, const std::exception& E) {
      Reported.push_back(E.what());
    };
    auto* C = Place(new TRestlessGraphic(Form, Resize), Form, 0, 0, 10, 10);
    // The report must contain this name, so it is set before the first paint.
    C->SetName("Restless1");
    Process();
    EXPECT_EQ(C->Paints, 1);
    ASSERT_EQ(Reported.size(), 1u);
    EXPECT_NE(Reported[0].find("Restless1"), String::npos) << Reported[0];
    // The report names the form being painted as well as the control.
    EXPECT_NE(Reported[0].find("while TestForm was painting"), String::npos) << Reported[0];
    delete C;
    // Removes the control and settles the form, so the next pass starts without it.
    Process();
  }
}

} // namespace
