#pragma once
// The whole library at once: registers every streamable class of the library and of its
// platform, for programs (tools) that read form descriptions naming classes they never use in
// code. Each unit of the library adds its registration function here.

namespace kv {

void RegisterKVLibrary();

} // namespace kv
