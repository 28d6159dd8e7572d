// The demo's window built with FLTK 1.3, the peer that the demo's start-up is measured against
// (bench/startup.sh): the same size and title, the two raised panels, the buttons with their
// captions and colours (the gradient button as a plain red one), drawn once, read back and saved as
// a PNG, then the program ends; the same work as `kvdemo --screenshot FILE`.
//
//   fltk_demo --screenshot FILE

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>
#include <png.h>

#include <cstdio>
#include <cstring>
#include <memory>

using namespace kv;

namespace {

constexpr Fl_Color ButtonFace = 0xD4D0C800; // the classic button face, 212, 208, 200
constexpr Fl_Color KVButton1Face = 0xC0DCC000;

Fl_Button* AddButton(int X, int Y, int W, const char* Caption, Fl_Color Face, Fl_Color Text) {
  auto* B = new Fl_Button(X, Y, W, 25, Caption);
  B->box(FL_THIN_UP_BOX);
  B->color(Face);
  B->labelcolor(Text);
  B->labelsize(11);
  return B;
}

// Knows when its first frame has been drawn.
class DemoWindow : public Fl_Window {
public:
  using Fl_Window::Fl_Window;
  bool Drawn = false;

protected:
  void draw() override {
    Fl_Window::draw();
    Drawn = true;
  }
};

bool SavePng(const char* Path, const unsigned char* Rgb, int W, int H) {
  std::FILE* File = std::fopen(Path, "wb");
  if (File == nullptr) return false;
  png_structp Png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop Info = png_create_info_struct(Png);
  if (setjmp(png_jmpbuf(Png))) {
    png_destroy_write_struct(&Png, &Info);
    std::fclose(File);
    return false;
  }
  png_init_io(Png, File);
  png_set_IHDR(Png, Info, W, H, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(Png, Info);
  for (int Y = 0; Y < H; ++Y)
    png_write_row(Png, const_cast<unsigned char*>(Rgb + Y * W * 3));
  png_write_end(Png, nullptr);
  png_destroy_write_struct(&Png, &Info);
  return std::fclose(File) == 0;
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 3 || std::strcmp(argv[1], "--screenshot") != 0) {
    std::fprintf(stderr, "usage: fltk_demo --screenshot FILE\n");
    return 2;
  }
  Fl::get_system_colors();
  auto* Window = new DemoWindow(35, 51, 366, 208, "KV Library (all components) Demo");
  Window->color(ButtonFace);
  auto* Left = new Fl_Box(FL_THIN_UP_BOX, 0, 0, 180, 208, nullptr);
  Left->color(ButtonFace);
  auto* Right = new Fl_Box(FL_THIN_UP_BOX, 187, 0, 179, 208, nullptr);
  Right->color(ButtonFace);
  AddButton(40, 48, 75, "KVButton1", KVButton1Face, FL_BLACK);
  AddButton(40, 80, 75, "KVGradButton1", FL_RED, FL_BLACK);
  AddButton(227, 48, 100, "SearchDialog", ButtonFace, FL_BLACK);
  AddButton(227, 80, 100, "ReplaceDialog", ButtonFace, FL_BLACK);
  AddButton(227, 112, 100, "AboutDialog", ButtonFace, FL_BLACK);
  AddButton(283, 176, 75, "Close", FL_BLACK, FL_YELLOW);
  Window->end();
  Window->show();

  // The first frame: wait until the window is mapped and drawn.
  // Fl::wait draws what is damaged before it waits, so it would sit on a drawn window.
  while (!Window->Drawn) {
    Fl::wait();
    Fl::flush();
  }
  Window->make_current();
  const int W = Window->w(), H = Window->h();
  std::unique_ptr<unsigned char[]> Pixels(fl_read_image(nullptr, 0, 0, W, H));
  if (!Pixels || !SavePng(argv[2], Pixels.get(), W, H)) {
    std::fprintf(stderr, "fltk_demo: cannot save %s\n", argv[2]);
    return 1;
  }
  return 0;
}
