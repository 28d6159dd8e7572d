/*
 * Turns the text of a form description into a tree and quotes strings back into the form that text
 * uses. TLexer reads the bytes and produces one token ahead, with line and column. TParser is a
 * recursive-descent parser that pulls tokens through Peek and Take and builds TObjectNode,
 * TPropNode and TValue. It counts every object, path part and value against TLimits and throws
 * EParserError with a position at the first fault. ParseObject and ParseValue each build a fresh
 * parser and refuse any text left after the description. QuoteString writes strings that the
 * lexer's string rules read.
 */
#include "FormParser.h"

#include "Ascii.h"
#include "text/Utf8.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <iterator>

namespace kv::form {

String At(TPos Pos, const String& What) {
  if (Pos.Line <= 0) return What; // a name from no text: nothing to point at
  return Format("Line %d, column %d: %s", Pos.Line, Pos.Col, What);
}

// A dot goes only between names, never in front, so the segments "Font" and "Color" give
// "Font.Color".
String TPropNode::PathText() const {
  String Result;
  for (const TPathSegment& Part : Path)
    Result += (Result.empty() ? "" : ".") + Part.Name;
  return Result;
}

TValue::TValue() = default;
TValue::TValue(TValue&& Other) noexcept = default;
TValue& TValue::operator=(TValue&& Other) noexcept = default;
TValue::~TValue() = default;

// The contents block is copied deeply, so the copy shares nothing with Other, and a value without
// a block stays without one.
TValue::TValue(const TValue& Other)
    : Kind(Other.Kind), Hex(Other.Hex), Pos(Other.Pos), Int(Other.Int), Real(Other.Real),
      Text(Other.Text),
      FContents(Other.FContents ? std::make_unique<TValueContents>(*Other.FContents) : nullptr) {}

TValue& TValue::operator=(const TValue& Other) {
  // The copy is built first and then moved in, so if copying throws, *this is left as it was.
  if (this != &Other) *this = TValue(Other);
  return *this;
}

namespace {

// The getters return this shared empty block when a value has none, so reading never allocates and
// never meets null.
const TValueContents NoContents;

} // namespace

const std::vector<TValue>& TValue::Items() const {
  return (FContents ? *FContents : NoContents).Items;
}

const std::vector<TCollectionItem>& TValue::Rows() const {
  return (FContents ? *FContents : NoContents).Rows;
}

const std::vector<Byte>& TValue::Bytes() const {
  return (FContents ? *FContents : NoContents).Bytes;
}

// Asking for the contents allocates the block, even on a scalar value, so callers use this only
// when filling a value in.
TValueContents& TValue::Contents() {
  if (!FContents) FContents = std::make_unique<TValueContents>();
  return *FContents;
}

String TValue::Describe() const {
  switch (Kind) {
  case Integer:
    return "integer " + IntToStr(Int);
  case Float:
    return "number";
  case String:
    return "string";
  case Ident:
    return "identifier " + Text;
  case Set:
    return "set";
  case List:
    return "list";
  case Collection:
    return "collection";
  case Binary:
    return "binary data";
  }
  return "value";
}

namespace {

// ---- Tokens ---------------------------------------------------------------------------------

// The character classes of the "C" locale, which the library keeps, asked without the C
// library's table look-ups: the lexer asks them of every byte of a description.
constexpr bool IsBlank(char C) {
  // This covers the space and the bytes tab through carriage return (\t \n \v \f \r), the blanks
  // of the "C" locale.
  return C == ' ' || (C >= '\t' && C <= '\r');
}
constexpr bool IsDigit(char C) {
  return C >= '0' && C <= '9';
}
constexpr bool IsLetter(char C) {
  return (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z');
}
constexpr bool IsIdentChar(char C) {
  return IsLetter(C) || IsDigit(C) || C == '_';
}
// Bytes a quoted string takes as they come, a run at a time: ASCII but the quote and the line
// breaks (which end a string too soon).
constexpr bool IsPlainInString(char C) {
  // The cast makes bytes of 0x80 and up compare as large rather than as negative chars.
  const auto B = static_cast<unsigned char>(C);
  return B < 0x80 && C != '\'' && C != '\n' && C != '\r';
}

struct TToken {
  enum TKind { End, Ident, Integer, Float, String, Binary, Symbol } Kind = End;
  kv::String Text; // Ident, String (decoded), Symbol
  long long Int = 0;
  bool Hex = false;
  double Real = 0;
  std::vector<Byte> Bytes;
  TPos Pos;

  bool Is(char C) const { return Kind == Symbol && Text.size() == 1 && Text[0] == C; }
  bool IsWord(std::string_view W) const { return Kind == Ident && SameText(Text, W); }
  kv::String Describe() const {
    switch (Kind) {
    case End:
      return "end of text";
    case Ident:
      return "\"" + Text + "\"";
    case Integer:
    case Float:
      return "number";
    case String:
      return "string";
    case Binary:
      return "binary data";
    case Symbol:
      return "'" + Text + "'";
    }
    return "token";
  }
};

class TLexer {
public:
  // FNext is primed here so that Peek is valid at once, which means a bad first token already
  // throws from the constructor.
  explicit TLexer(std::string_view Text) : FText(Text) {
    if (FText.starts_with("\xEF\xBB\xBF")) FIndex = 3;
    FNext = Scan();
  }

  const TToken& Peek() const { return FNext; }
  // Because the next token is scanned on every Take, a lexing error in a token is raised when the
  // token before it is taken.
  TToken Take() {
    TToken T = std::move(FNext);
    FNext = Scan();
    return T;
  }

private:
  [[noreturn]] void Fail(TPos Pos, const String& What) const { throw EParserError(At(Pos, What)); }

  bool AtEnd() const { return FIndex >= FText.size(); }
  char Cur() const { return AtEnd() ? '\0' : FText[FIndex]; }
  // Past the end this gives '\0', which no lookahead test accepts.
  char Ahead(std::size_t N) const { return FIndex + N < FText.size() ? FText[FIndex + N] : '\0'; }
  // This is the only step that counts lines, so it is used wherever a line break may be passed:
  // blanks and binary data.
  void Advance() {
    if (FText[FIndex] == '\n') {
      ++FPos.Line;
      FPos.Col = 1;
    } else {
      ++FPos.Col;
    }
    ++FIndex;
  }
  // Steps over N bytes that hold no line break.
  void Skip(std::size_t N) {
    FIndex += N;
    FPos.Col += static_cast<int>(N);
  }
  // The length of the run from the current byte on whose bytes all pass Test.
  template <class F> std::size_t RunLength(F Test) const {
    // This only measures the run; the caller moves past it with Skip, which is right because no
    // passing byte is a line break.
    std::size_t End = FIndex;
    while (End < FText.size() && Test(FText[End]))
      ++End;
    return End - FIndex;
  }

  void SkipBlanks() {
    while (!AtEnd() && IsBlank(Cur()))
      Advance();
  }

  TToken Scan() {
    SkipBlanks();
    TToken T;
    T.Pos = FPos;
    if (AtEnd()) return T;
    const char C = Cur();
    if (IsLetter(C) || C == '_') return ScanIdent(T);
    if (IsDigit(C) || C == '$') return ScanNumber(T, false);
    // A sign starts a number only when a digit or '$' follows at once, so "-5" is the integer -5,
    // while the '+' in "'a' + 'b'" stays a symbol for joining strings.
    if ((C == '-' || C == '+') && (IsDigit(Ahead(1)) || Ahead(1) == '$')) {
      Skip(1);
      return ScanNumber(T, C == '-');
    }
    if (C == '\'' || C == '#') return ScanString(T);
    if (C == '{') return ScanBinary(T);
    if (std::string_view("=:[](),<>+.").find(C) != std::string_view::npos) {
      Skip(1);
      T.Kind = TToken::Symbol;
      T.Text = String(1, C);
      return T;
    }
    // A printable byte is shown as itself; any other is shown by its code, so byte 7 gives
    // "Invalid character #7".
    if (std::isprint(static_cast<unsigned char>(C)))
      Fail(FPos, Format("Invalid character '%s'", String(1, C)));
    Fail(FPos, Format("Invalid character #%d", static_cast<int>(static_cast<unsigned char>(C))));
  }

  TToken ScanIdent(TToken& T) {
    // Scan calls this only on a letter or '_', so the run is at least one byte long.
    const std::size_t Length = RunLength(IsIdentChar);
    T.Kind = TToken::Ident;
    T.Text.assign(FText.substr(FIndex, Length));
    Skip(Length);
    return T;
  }

  // T.Pos was set before the sign was skipped, so range errors point at the sign.
  TToken ScanNumber(TToken& T, bool Negative) {
    T.Kind = TToken::Integer;
    if (Cur() == '$') {
      Skip(1);
      const std::size_t Start = FIndex;
      unsigned long long V = 0;
      while (text::HexDigitValue(Cur()) >= 0) {
        // The check comes before the shift: above this bound, multiplying by 16 would overflow 64
        // bits, so over-long hex fails here instead of wrapping.
        if (V > 0x0FFFFFFFFFFFFFFFull) Fail(T.Pos, "Integer out of range");
        V = V * 16 + static_cast<unsigned>(text::HexDigitValue(Cur()));
        Skip(1);
      }
      if (FIndex == Start) Fail(T.Pos, "Hexadecimal digits expected after '$'");
      // The value must fit a signed 64-bit integer, so $8000000000000000 fails even with a minus
      // sign.
      if (V > 0x7FFFFFFFFFFFFFFFull) Fail(T.Pos, "Integer out of range");
      T.Int = Negative ? -static_cast<long long>(V) : static_cast<long long>(V);
      T.Hex = true;
      return T;
    }
    const std::size_t Start = FIndex;
    Skip(RunLength(IsDigit));
    bool IsFloat = false;
    // A '.' is a decimal point only when a digit follows, so "3.5" is a float, while in "1." the
    // '.' is left as a symbol.
    if (Cur() == '.' && IsDigit(Ahead(1))) {
      IsFloat = true;
      Skip(1);
      while (IsDigit(Cur()))
        Skip(1);
    }
    // An exponent counts only when digits follow, with an optional sign: "2e5" gives 200000.0, and
    // "2e" leaves the 'e', which the check below refuses.
    if ((Cur() == 'e' || Cur() == 'E') &&
        (IsDigit(Ahead(1)) || ((Ahead(1) == '-' || Ahead(1) == '+') && IsDigit(Ahead(2))))) {
      IsFloat = true;
      Skip(1);
      if (Cur() == '-' || Cur() == '+') Skip(1);
      while (IsDigit(Cur()))
        Skip(1);
    }
    const std::string_view Digits = FText.substr(Start, FIndex - Start);
    // A number may not run into a name, so "12px" fails at the 'p'.
    if (IsLetter(Cur()) || Cur() == '_')
      Fail(FPos, Format("Invalid character '%s' in number", String(1, Cur())));
    if (IsFloat) {
      T.Kind = TToken::Float;
      // strtod needs a terminated string; the digits are short and copied once.
      const String Copy(Digits);
      T.Real = std::strtod(Copy.c_str(), nullptr);
      // strtod returns infinity on overflow, so "1e999" is refused here.
      if (!std::isfinite(T.Real)) Fail(T.Pos, "Number out of range");
      if (Negative) T.Real = -T.Real;
      return T;
    }
    unsigned long long V = 0;
    // Digits is never empty, because a decimal number always starts with a digit. from_chars
    // reports an error for more than 64 bits, and the further bound keeps the value within long
    // long.
    const auto [End, Err] = std::from_chars(Digits.data(), Digits.data() + Digits.size(), V);
    if (Err != std::errc() || V > 0x7FFFFFFFFFFFFFFFull) Fail(T.Pos, "Integer out of range");
    T.Int = Negative ? -static_cast<long long>(V) : static_cast<long long>(V);
    return T;
  }

  // Quoted pieces and #nnn codes that follow each other directly form one string.
  TToken ScanString(TToken& T) {
    T.Kind = TToken::String;
    // Pieces that touch are joined, so 'ab'#13#10'cd' is one string of six characters.
    while (Cur() == '\'' || Cur() == '#') {
      if (Cur() == '\'') {
        const TPos Open = FPos;
        Skip(1);
        while (true) {
          // Plain text is taken a run at a time; the rest a character at a time.
          const std::size_t Plain = RunLength(IsPlainInString);
          T.Text.append(FText.substr(FIndex, Plain));
          Skip(Plain);
          // An unterminated string is reported at its opening quote, not where the line ended.
          if (AtEnd() || Cur() == '\n' || Cur() == '\r') Fail(Open, "Unterminated string");
          if (Cur() == '\'') {
            // A doubled quote stands for one: the first is skipped, and the second is copied as a
            // one-byte character below, so 'it''s' gives it's.
            if (Ahead(1) != '\'') break;
            Skip(1);
          }
          char32_t Code = 0;
          // Any other byte here is 0x80 or above; a whole UTF-8 sequence is checked and copied as
          // is, and a length of 0 is refused.
          const std::size_t Len = text::DecodeCodePoint(FText, FIndex, Code);
          if (Len == 0) Fail(FPos, "Invalid UTF-8 in string");
          T.Text += FText.substr(FIndex, Len);
          Skip(Len);
        }
        // Steps over the closing quote.
        Skip(1);
      } else {
        const TPos Hash = FPos;
        Skip(1);
        unsigned long Code = 0;
        std::size_t Count = 0;
        // "#$41" reads its code in hex and "#65" in decimal.
        const bool IsHex = Cur() == '$';
        if (IsHex) Skip(1);
        while (IsHex ? text::HexDigitValue(Cur()) >= 0 : IsDigit(Cur())) {
          // HexDigitValue serves for decimal digits too, since in decimal mode only '0'..'9' reach
          // this line and their values are the same.
          Code = Code * (IsHex ? 16 : 10) + static_cast<unsigned>(text::HexDigitValue(Cur()));
          // The bound is checked after each digit, so Code never grows past 0x10FFFF * 16 + 15 and
          // cannot overflow.
          if (Code > 0x10FFFF) Fail(Hash, "Character code out of range");
          ++Count;
          Skip(1);
        }
        if (Count == 0) Fail(Hash, "Character code expected after '#'");
        // Surrogate codes are refused because they have no UTF-8 form.
        if (Code >= 0xD800 && Code <= 0xDFFF) Fail(Hash, "Character code out of range");
        text::AppendCodePoint(T.Text, static_cast<char32_t>(Code));
      }
    }
    return T;
  }

  // Hex digits pair up, high digit first, across any blanks or line breaks: {0A FF} and {0 AFF}
  // both give the bytes 10 and 255. Advance keeps the line count right.
  TToken ScanBinary(TToken& T) {
    T.Kind = TToken::Binary;
    Advance();
    int High = -1;
    while (true) {
      SkipBlanks();
      if (AtEnd()) Fail(T.Pos, "Unterminated binary data, '}' expected");
      if (Cur() == '}') break;
      const int D = text::HexDigitValue(Cur());
      if (D < 0) Fail(FPos, Format("Invalid character in binary data"));
      if (High < 0) {
        High = D;
      } else {
        T.Bytes.push_back(static_cast<Byte>(High * 16 + D));
        High = -1;
      }
      Advance();
    }
    if (High >= 0) Fail(FPos, "Odd number of hexadecimal digits in binary data");
    Advance();
    return T;
  }

  // Only a view is kept, so the text must outlive the lexer, as it does inside ParseObject and
  // ParseValue.
  std::string_view FText;
  std::size_t FIndex = 0;
  TPos FPos;
  TToken FNext;
};

// ---- Grammar --------------------------------------------------------------------------------

class TParser {
public:
  TParser(std::string_view Text, TLimits Limits) : FLex(Text), FLimits(Limits) {}

  // ExpectEnd makes any text after the final "end" an error.
  TObjectNode Object() {
    TObjectNode Node = ParseObject(0);
    ExpectEnd();
    return Node;
  }

  TValue Value() {
    TValue V = ParseValue(0);
    ExpectEnd();
    return V;
  }

private:
  [[noreturn]] void Fail(const TToken& T, const String& Expected) const {
    throw EParserError(At(T.Pos, Format("%s expected but %s found", Expected, T.Describe())));
  }

  void ExpectEnd() {
    if (FLex.Peek().Kind != TToken::End) Fail(FLex.Peek(), "End of text");
  }

  TToken Expect(char Symbol) {
    if (!FLex.Peek().Is(Symbol)) Fail(FLex.Peek(), Format("'%s'", String(1, Symbol)));
    return FLex.Take();
  }

  TToken ExpectIdent(const String& What) {
    if (FLex.Peek().Kind != TToken::Ident) Fail(FLex.Peek(), What);
    return FLex.Take();
  }

  // Called once for every object, path part and value: checks depth and the running count.
  void CheckLimits(int Depth, TPos Pos) {
    if (Depth > FLimits.MaxNesting)
      throw EParserError(At(Pos, Format("Nesting deeper than %d levels", FLimits.MaxNesting)));
    // The count is raised before it is compared, so MaxItems is the largest count allowed.
    if (++FItems > FLimits.MaxItems)
      throw EParserError(At(Pos, Format("More than %u objects, properties and values",
                                        static_cast<unsigned long long>(FLimits.MaxItems))));
  }

  static bool IsObjectWord(const TToken& T) {
    return T.IsWord("object") || T.IsWord("inherited") || T.IsWord("inline");
  }

  TObjectNode ParseObject(int Depth) {
    if (!IsObjectWord(FLex.Peek())) Fail(FLex.Peek(), "\"object\"");
    return ParseObjectBody(FLex.Take(), Depth);
  }

  // Everything after the head word ("object", "inherited", "inline") up to its "end".
  TObjectNode ParseObjectBody(const TToken& Word, int Depth) {
    // The root object is checked at depth 0, and each child one level deeper.
    CheckLimits(Depth, Word.Pos);
    if (++FObjects > FLimits.MaxObjects)
      throw EParserError(At(Word.Pos, Format("More than %u objects",
                                             static_cast<unsigned long long>(FLimits.MaxObjects))));
    TObjectNode Node;
    Node.Pos = Word.Pos;
    Node.Flavour = Word.IsWord("inherited") ? TObjectNode::Inherited
                   : Word.IsWord("inline")  ? TObjectNode::Inline
                                            : TObjectNode::Object;
    // "object Form1: TForm" names the object, while "object TForm" has only a class; the first
    // identifier is the name only when ':' follows it.
    TToken First = ExpectIdent("Class name");
    if (FLex.Peek().Is(':')) {
      FLex.Take();
      Node.Name = std::move(First.Text);
      Node.NamePos = First.Pos;
      First = ExpectIdent("Class name");
    }
    Node.ClassName = std::move(First.Text);
    Node.ClassPos = First.Pos;
    // An optional "[n]" after the class is checked for an integer and then dropped.
    if (FLex.Peek().Is('[')) {
      FLex.Take();
      if (FLex.Peek().Kind != TToken::Integer) Fail(FLex.Peek(), "Integer");
      FLex.Take();
      Expect(']');
    }
    // The tree stays whole until the reader takes it, so it keeps no spare room: the
    // properties gather in a list kept for objects at this depth, and the object takes them in
    // one block of the size they need.
    if (FPropsAt.size() <= static_cast<std::size_t>(Depth)) FPropsAt.resize(Depth + 1);
    while (true) {
      // T refers to the lexer's lookahead, which changes on Take, so the word is taken into Word2
      // before the following token is examined.
      const TToken& T = FLex.Peek();
      if (T.IsWord("end")) {
        FLex.Take();
        // The list is looked up only now, because nested objects may have resized FPropsAt.
        // Clearing it keeps its buffer for the next object at this depth.
        std::vector<TPropNode>& Props = FPropsAt[Depth];
        Node.Props.reserve(Props.size());
        std::move(Props.begin(), Props.end(), std::back_inserter(Node.Props));
        Props.clear();
        return Node;
      }
      if (T.Kind != TToken::Ident) Fail(T, "Property name, \"object\" or \"end\"");
      TToken Word2 = FLex.Take();
      // "object" starts a child unless it is a property called so ("object = ...").
      if (IsObjectWord(Word2) && !FLex.Peek().Is('=') && !FLex.Peek().Is('.')) {
        Node.Children.push_back(ParseObjectBody(Word2, Depth + 1));
      } else {
        // Read before the list is picked: the lists move when a deeper object adds one.
        TPropNode Prop = ParseProp(std::move(Word2), 0);
        FPropsAt[Depth].push_back(std::move(Prop));
      }
    }
  }

  // Depth is how deep the property sits inside other values (0 for an object's own).
  TPropNode ParseProp(TToken First, int Depth) {
    TPropNode P;
    P.Pos = First.Pos;
    P.Path.push_back({std::move(First.Text), First.Pos});
    while (FLex.Peek().Is('.')) {
      FLex.Take();
      TToken Part = ExpectIdent("Property name");
      P.Path.push_back({std::move(Part.Text), Part.Pos});
      CheckLimits(static_cast<int>(P.Path.size()), Part.Pos);
    }
    Expect('=');
    // An object's own property passes Depth 0, so its value is checked at depth 1.
    P.Value = ParseValue(Depth + 1);
    return P;
  }

  TValue ParseValue(int Depth) {
    // Limits are checked before Take, so an error points at the value's first token.
    CheckLimits(Depth, FLex.Peek().Pos);
    TToken T = FLex.Take();
    TValue V;
    V.Pos = T.Pos;
    switch (T.Kind) {
    case TToken::Integer:
      V.Kind = TValue::Integer;
      V.Int = T.Int;
      V.Hex = T.Hex;
      return V;
    case TToken::Float:
      V.Kind = TValue::Float;
      V.Real = T.Real;
      return V;
    case TToken::String:
      V.Kind = TValue::String;
      V.Text = std::move(T.Text);
      // Strings joined by '+' make one value: 'a' + 'b' gives "ab". Only a string may follow a
      // '+'.
      while (FLex.Peek().Is('+')) {
        FLex.Take();
        if (FLex.Peek().Kind != TToken::String) Fail(FLex.Peek(), "String");
        V.Text += FLex.Take().Text;
      }
      return V;
    case TToken::Ident:
      V.Kind = TValue::Ident;
      V.Text = std::move(T.Text);
      return V;
    case TToken::Binary:
      V.Kind = TValue::Binary;
      V.Contents().Bytes = std::move(T.Bytes);
      return V;
    case TToken::Symbol:
      if (T.Is('[')) return ParseSet(std::move(V));
      if (T.Is('(')) return ParseList(std::move(V), Depth);
      if (T.Is('<')) return ParseCollection(std::move(V), Depth);
      break;
    case TToken::End:
      break;
    }
    // Any other token ends up here, for example ']' or the end of the text.
    Fail(T, "Value");
  }

  // Set elements must be identifiers separated by commas. "[]" is empty, and "[a,]" fails because
  // an identifier is expected after the comma.
  TValue ParseSet(TValue V) {
    V.Kind = TValue::Set;
    if (FLex.Peek().Is(']')) {
      FLex.Take();
      return V;
    }
    while (true) {
      TToken Item = ExpectIdent("Set element");
      TValue E;
      E.Kind = TValue::Ident;
      E.Text = std::move(Item.Text);
      E.Pos = Item.Pos;
      V.Contents().Items.push_back(std::move(E));
      if (FLex.Peek().Is(']')) break;
      if (!FLex.Peek().Is(',')) Fail(FLex.Peek(), "',' or ']'");
      FLex.Take();
    }
    FLex.Take();
    return V;
  }

  // List items need no separators, as in ('a' 'b' 5). Checking for the end first gives the message
  // "')' expected" rather than "Value expected".
  TValue ParseList(TValue V, int Depth) {
    V.Kind = TValue::List;
    while (!FLex.Peek().Is(')')) {
      if (FLex.Peek().Kind == TToken::End) Fail(FLex.Peek(), "')'");
      V.Contents().Items.push_back(ParseValue(Depth + 1));
    }
    FLex.Take();
    return V;
  }

  // Each "item" is counted once at Depth + 1, and its properties pass Depth + 1, so their values
  // sit at Depth + 2. Example: <item Caption = 'x' end>.
  TValue ParseCollection(TValue V, int Depth) {
    V.Kind = TValue::Collection;
    while (!FLex.Peek().Is('>')) {
      if (!FLex.Peek().IsWord("item")) Fail(FLex.Peek(), "\"item\" or '>'");
      TCollectionItem Row;
      Row.Pos = FLex.Take().Pos;
      CheckLimits(Depth + 1, Row.Pos);
      while (!FLex.Peek().IsWord("end")) {
        if (FLex.Peek().Kind != TToken::Ident) Fail(FLex.Peek(), "Property name or \"end\"");
        Row.Props.push_back(ParseProp(FLex.Take(), Depth + 1));
      }
      FLex.Take();
      V.Contents().Rows.push_back(std::move(Row));
    }
    FLex.Take();
    return V;
  }

  TLexer FLex;
  TLimits FLimits;
  // Both counts run over the whole text and are never reset.
  std::size_t FItems = 0;
  std::size_t FObjects = 0;
  std::vector<std::vector<TPropNode>> FPropsAt; // the properties read so far, by depth
};

} // namespace

TObjectNode ParseObject(std::string_view Text, TLimits Limits) {
  // A new parser is made for each call, so every text starts with zero counts.
  return TParser(Text, Limits).Object();
}

TValue ParseValue(std::string_view Text, TLimits Limits) {
  return TParser(Text, Limits).Value();
}

// Examples: a'b gives 'a''b', a line break between x and y gives 'x'#10'y', and an empty string
// gives ''.
String QuoteString(std::string_view S) {
  String Result;
  // Plain text takes its own length and two quotes; codes take more, and the result grows.
  Result.reserve(S.size() + 2);
  // The text is made in a small buffer and appended a piece at a time, so that a long text,
  // even one of codes, costs little more than its length.
  char Piece[256];
  std::size_t Used = 0;
  bool Quoted = false;
  std::size_t I = 0;
  while (I < S.size()) {
    // Room for the most one character takes: a quote, then '#' and seven digits.
    if (Used > sizeof Piece - 16) {
      Result.append(Piece, Used);
      Used = 0;
    }
    const auto C = static_cast<unsigned char>(S[I]);
    // Printable ASCII runs from 32 to 126; every other byte goes out as a code.
    const bool Plain = C >= 32 && C < 127;
    // A quote opens or closes each time the text switches between plain characters and codes.
    if (Plain != Quoted) {
      Piece[Used++] = '\'';
      Quoted = Plain;
    }
    if (Plain) {
      if (C == '\'') Piece[Used++] = '\'';
      Piece[Used++] = static_cast<char>(C);
      ++I;
      continue;
    }
    // A UTF-8 sequence becomes the code of its character; a stray byte its own value.
    char32_t Code = C;
    // When the bytes are no valid sequence, DecodeCodePoint gives 0, max turns that into 1, and
    // the byte is written by its own value: byte 0xFF gives #255.
    const std::size_t Len = std::max<std::size_t>(1, text::DecodeCodePoint(S, I, Code));
    if (Len == 1) Code = C;
    Piece[Used++] = '#';
    // to_chars writes the decimal digits after '#', and Used becomes the offset of their end.
    Used = static_cast<std::size_t>(
        std::to_chars(Piece + Used, Piece + sizeof Piece, static_cast<unsigned long>(Code)).ptr -
        Piece);
    I += Len;
  }
  if (Quoted) Piece[Used++] = '\'';
  Result.append(Piece, Used);
  // Only an empty input leaves Result empty, and it becomes '' so that the lexer reads a string
  // back.
  if (Result.empty()) return "''";
  return Result;
}

} // namespace kv::form
