#pragma once
// The syntax of form descriptions: text in, a tree of objects and values out. Nothing here
// knows about classes or properties; Streaming.cpp gives the tree its meaning.

#include "System.h"

#include <memory>
#include <vector>

namespace kv::form {

// A place in the text, 1-based; columns count bytes.
struct TPos {
  int Line = 1;
  int Col = 1;
};

// "Line 3, column 7: <What>"; What alone for a position in no text (line 0).
String At(TPos Pos, const String& What);

struct TCollectionItem;
struct TValueContents;

struct TValue {
  // The flag sits beside the kind, where it takes no room of its own: a large description
  // holds a value for every property.
  enum TKind : unsigned char { Integer, Float, String, Ident, Set, List, Collection, Binary };
  TKind Kind = Integer;
  bool Hex = false; // written as $hex, so 32-bit patterns above the int range are meant
  TPos Pos;
  long long Int = 0;
  double Real = 0;
  kv::String Text; // String, Ident

  TValue();
  TValue(const TValue& Other);
  TValue(TValue&& Other) noexcept;
  TValue& operator=(const TValue& Other);
  TValue& operator=(TValue&& Other) noexcept;
  ~TValue();

  const std::vector<TValue>& Items() const;         // Set (Ident items), List
  const std::vector<TCollectionItem>& Rows() const; // Collection
  const std::vector<Byte>& Bytes() const;           // Binary
  // The contents to fill in, made when first asked for.
  TValueContents& Contents();

  // A short description for messages: "integer 5", "identifier Foo", "string".
  kv::String Describe() const;

private:
  // Few values are sets, lists, collections or binary data, so what those hold lies in a block
  // of its own that only they have: the value of every other property takes less room.
  std::unique_ptr<TValueContents> FContents;
};

// A segment of a property's path ("Colors" of "Colors.Color") and where it stands.
struct TPathSegment {
  String Name;
  TPos Pos;
};

struct TPropNode {
  // "TextColors.Colors.HoverColor" in segments, each with its place, in one block: a large
  // description holds a path for every property.
  std::vector<TPathSegment> Path;
  // Held in place rather than on a heap block of its own: a large description holds one for
  // every property.
  TValue Value;
  TPos Pos;
  String PathText() const;
};

struct TCollectionItem {
  std::vector<TPropNode> Props;
  TPos Pos;
};

struct TValueContents {
  std::vector<TValue> Items;
  std::vector<TCollectionItem> Rows;
  std::vector<Byte> Bytes;
};

struct TObjectNode {
  enum TFlavour { Object, Inherited, Inline } Flavour = Object;
  String Name;
  String ClassName;
  TPos Pos, NamePos, ClassPos;
  std::vector<TPropNode> Props;
  std::vector<TObjectNode> Children;
};

// Bounds on what one text may hold, so hostile input cannot exhaust stack or memory.
// MaxNesting bounds objects inside objects, and on its own the values inside a property's
// value (lists, collections) and the parts of a property's path; so every object that may
// nest can also hold any property the writer gives it.
struct TLimits {
  int MaxNesting;
  std::size_t MaxItems;                                  // objects, properties and values in all
  std::size_t MaxObjects = static_cast<std::size_t>(-1); // objects (components) in all
};

// Parses one object description (with everything nested in it); raises EParserError naming
// line, column and the offending token. A UTF-8 byte order mark at the start, which some
// editors write, is skipped.
TObjectNode ParseObject(std::string_view Text, TLimits Limits);
// Parses a lone property value ("clRed", "[a, b]", "'x' + 'y'").
TValue ParseValue(std::string_view Text, TLimits Limits);

// Classic quoting: printable ASCII inside quotes, other characters as #nnn outside.
String QuoteString(std::string_view S);

} // namespace kv::form
