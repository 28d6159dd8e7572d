# kvversion prints the twelve version lines of each file, or the error message, and exits 1 when
# any file failed.
set(Tool ${KV_BINARY_DIR}/tools/kvversion)
set(Demo ${KV_BINARY_DIR}/demo/kvdemo)
set(Missing ${KV_BINARY_DIR}/cli-kvversion-missing.exe)

execute_process(COMMAND ${Tool} ${Demo} RESULT_VARIABLE Result OUTPUT_VARIABLE Out
                ERROR_VARIABLE Err TIMEOUT 60)
set(Expected "file ${Demo}
CompanyName=KV Library team
FileDescription=KV Library (all components) Demo
FileVersion=1.0.0
InternalName=kvdemo
LegalCopyright=Copyright © 2026 KV Library team
LegalTrademarks=
OriginalFilename=kvdemo
ProductName=KV Library
ProductVersion=1.0.0
Comments=Every component of the KV Library on one window
Homepage=www.kvlibrary.example
E-mail=team@kvlibrary.example
")
if(NOT Result EQUAL 0 OR NOT Out STREQUAL Expected)
  message(FATAL_ERROR "kvversion on the demo (${Result}):\n${Out}\n${Err}\nexpected:\n${Expected}")
endif()

# A file that fails does not stop the others, and makes the exit code 1; a file that is not
# there says so.
execute_process(COMMAND ${Tool} ${Missing} ${Demo} RESULT_VARIABLE Result OUTPUT_VARIABLE Out
                ERROR_VARIABLE Err TIMEOUT 60)
if(NOT Result EQUAL 1 OR NOT Out MATCHES "^file ${Missing}\n'${Missing}': not found\nfile ${Demo}\nCompanyName=KV Library team\n")
  message(FATAL_ERROR "kvversion with a missing file (${Result}):\n${Out}\n${Err}")
endif()

execute_process(COMMAND ${Tool} RESULT_VARIABLE Result OUTPUT_VARIABLE Out ERROR_VARIABLE Err)
if(NOT Result EQUAL 2 OR NOT Err MATCHES "usage: kvversion \\[--\\] FILE")
  message(FATAL_ERROR "kvversion without a file (${Result}):\n${Out}\n${Err}")
endif()
