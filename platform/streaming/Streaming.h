#pragma once
// Form descriptions: the classic text form of a component tree.
//
//   object Form1: TForm1
//     Caption = 'KV Library (all components) Demo'
//     object KVButton2: TKVButton
//       TextColors.Colors.HoverColor = clWindowText
//       OnClick = KVButton2Click
//     end
//   end
//
// Reading creates each component with the root as owner and the enclosing object as parent
// (SetParentComponent, for components that HasParent), sets properties through their setters
// in the order written while every component is in the loading state, then resolves component
// references and event handlers (published methods of the root), fills the root's published
// fields by name and calls Loaded for every component in creation order, root first.
//
// Bad input raises EParserError (syntax) or EReadError (meaning: unknown class or property,
// wrong kind of value, out of range, a setter's own complaint) with a message that starts
// "Line L, column C:" and names the offending token or property. Everything the failed read
// created is destroyed again; a root handed in stays with the caller.
//
// Read into a root only once it is fully constructed: inside a base class's constructor C++
// gives the object the base's class, so neither its class name nor its published fields and
// methods are there yet. A form's creator reads right after `new`.

#include "Classes.h"

namespace kv {

namespace form {
struct TLimits;
struct TObjectNode;
} // namespace form

class TReader {
public:
  // Reads Text into Root, whose class must be (or derive from) the class the description
  // names. SourceName prefixes error messages (a file or resource name) when not empty.
  static void ReadInto(const String& Text, TComponent* Root, const String& SourceName = "");
  // Creates the root by the class name in the description, owned by Owner (may be nullptr).
  static TComponent* ReadNew(const String& Text, TComponent* Owner = nullptr,
                             const String& SourceName = "");
  // The same in two steps, for a tool that looks at the description's tree before reading it
  // and should not parse a large text twice: Parse raises what ReadNew raises for the text's
  // syntax, and ReadNew uses the tree up.
  static kv::form::TObjectNode Parse(const String& Text, const String& SourceName = "");
  static TComponent* ReadNew(kv::form::TObjectNode& Tree, TComponent* Owner,
                             const String& SourceName = "");

  // Limits that keep hostile input from exhausting the stack or memory. The writer keeps to
  // them too, so that what it writes can be read again.
  // A form of 64,000 buttons, as the writer writes it with every colour of each, takes about
  // 71 MB and 3.8 million items: the limits leave room for twice as many components, and keep
  // the ratio of text to items they had.
  static constexpr std::size_t MaxTextSize = 128u << 20;
  static constexpr int MaxNesting = 64;
  static constexpr std::size_t MaxItems = 1u << 23; // objects, properties and values
  // Components in one description: every one of them is built, and a form that is shown
  // paints all of them, so this bounds the memory that reading and showing a description take.
  static constexpr std::size_t MaxObjects = 1u << 17;
  // The same, as the parser takes them.
  static kv::form::TLimits Limits();

private:
  class TLoader;
  static void SetState(TComponent* C, TComponentStateItem Item, bool On);
};

class TWriter {
public:
  // The description of Root and the children it lists through GetChildren.
  static String Write(TComponent* Root);
  // The size of the description Write would make, raising what Write raises, without holding
  // the text: a tool that only checks that a form can be written needs no room for it.
  static std::size_t WrittenSize(TComponent* Root);

private:
  class TSaver;
  static void SetState(TComponent* C, TComponentStateItem Item, bool On);
};

// Shorthands.
inline void ReadComponentText(const String& Text, TComponent* Root) {
  TReader::ReadInto(Text, Root);
}
inline String WriteComponentText(TComponent* Root) {
  return TWriter::Write(Root);
}
// The whole of a regular file of at most Limit bytes. Anything else (a folder, a pipe, a
// device) is refused before it is read, so nothing blocks or reads without end, and the limit
// counts the bytes as they are read, whatever size the file claims. Raises EFOpenError with the
// reason ("not found", "permission denied", "it is a folder", "it is not a regular file", "it
// is larger than N bytes") when the file cannot be read.
String ReadTextFile(const String& FileName, std::size_t Limit = TReader::MaxTextSize);
// Raises EFOpenError when the file cannot be read.
void ReadComponentFile(const String& FileName, TComponent* Root);
void WriteComponentFile(const String& FileName, TComponent* Root);
// Reads the embedded form description ResName (type RCDATA) into Root; raises EResNotFound
// when there is none.
void ReadComponentRes(const String& ResName, TComponent* Root);
// Reads the embedded description named after Root's class ("TFORM1" for a TForm1) if there
// is one; false when there is none.
bool InitComponentRes(TComponent* Root);

} // namespace kv
