#pragma once
// Every streamable class of the platform, registered on request.
//
// A unit registers its classes from a static object in its own .cpp, but a static library only
// adds a unit to a program that refers to something in it; a tool that reads descriptions of
// forms it has never seen refers to none of the controls. Calling this at start-up pulls every
// unit in and registers it.

namespace kv {

void RegisterPlatformClasses();

} // namespace kv
