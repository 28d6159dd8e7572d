/*
 * Assign hands the copy to the source's AssignTo; the default AssignTo raises the error on the
 * destination, naming the source's class, or "nil" without a source.
 */
#include "Classes.h"

void TPersistent::Assign(TPersistent* Source) {
  if (Source == nullptr) AssignError(nullptr);
  Source->AssignTo(this);
}

void TPersistent::AssignTo(TPersistent* Dest) {
  Dest->AssignError(this);
}

void TPersistent::AssignError(TPersistent* Source) {
  const String SourceName = Source ? Source->ClassName() : String("nil");
  throw EConvertError(Format("Cannot assign a %s to a %s", SourceName, ClassName()));
}
