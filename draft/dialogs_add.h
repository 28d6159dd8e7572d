
// ---- About box ----------------------------------------------------------------------------------

class TStringList;

// The about box. The constructor reads the running program's version information once; Title,
// Homepage, Email and Info may then be changed (a form description's stored values replace
// those read), while product name, version and copyright come only from the program (or the
// application title for the product name).
class TKVAboutDialog : public TComponent {
  KV_CLASS(TKVAboutDialog, TComponent)
public:
  explicit TKVAboutDialog(TComponent* AOwner);
  ~TKVAboutDialog() override;

  // Shows the about form modally in the middle of the screen and frees it on every path. An
  // invalid Homepage raises KVException before the form is shown.
  void Execute();

  // False when the program's version information could not be read.
  bool HasVersionInfo() const { return FHasVersionInfo; }

  // ---- Published properties: plain values, read by Execute only.
  String Title() const { return FTitle; }
  void SetTitle(const String& Value) { FTitle = Value; }
  String Homepage() const { return FHomepage; }
  void SetHomepage(const String& Value) { FHomepage = Value; }
  String Email() const { return FEmail; }
  void SetEmail(const String& Value) { FEmail = Value; }
  String Info() const { return FInfo; }
  void SetInfo(const String& Value) { FInfo = Value; }
  TKVAboutDlgStyle DialogStyle() const { return FDialogStyle; }
  void SetDialogStyle(TKVAboutDlgStyle Value) { FDialogStyle = Value; }

private:
  bool FHasVersionInfo = true;
  TStringList* FVersionInfo = nullptr;
  String FTitle;
  String FProductName;
  String FVersion;
  String FCopyright;
  String FHomepage;
  String FEmail;
  String FInfo;
  TKVAboutDlgStyle FDialogStyle = dsModern;
};
