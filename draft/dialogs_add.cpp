
// ---- TKVAboutDialog -----------------------------------------------------------------------------

TKVAboutDialog::TKVAboutDialog(TComponent* AOwner)
    : TComponent(AOwner), FVersionInfo(new TStringList) {
  try {
    ReadVersionInfo(Application->ExeName(), FVersionInfo);
  } catch (const KVException&) {
    // A program without (readable) version information gets the title-only box.
    FHasVersionInfo = false;
  } catch (...) {
    delete FVersionInfo;
    throw;
  }
  // The lines of ReadVersionInfo, counted from zero.
  auto Line = [this](int Index) {
    return FHasVersionInfo && Index < FVersionInfo->Count() ? FVersionInfo->Strings(Index)
                                                            : String();
  };
  FProductName = Line(6).empty() ? Application->Title() : Line(6);
  FVersion = Line(7);
  FCopyright = Line(3);
  FHomepage = Line(9);
  FEmail = Line(10);
  FInfo = Line(8);
}

TKVAboutDialog::~TKVAboutDialog() {
  delete FVersionInfo;
}

void TKVAboutDialog::Execute() {
  // The guard frees the form however Execute ends, also when a setter refuses a value.
  const std::unique_ptr<TKVAboutDlg> Form(NewForm<TKVAboutDlg>(Application));
  KVAboutDlg = Form.get();
  Form->SetTitle(FTitle);
  Form->SetProductName(FProductName);
  Form->SetVersion(FVersion);
  Form->SetCopyright(FCopyright);
  Form->SetHomepage(FHomepage);
  Form->SetEmail(FEmail);
  Form->SetComment(FInfo);
  Form->DlgStyle = FDialogStyle;
  Form->SetPosition(poScreenCenter);
  Form->ShowModal();
}
