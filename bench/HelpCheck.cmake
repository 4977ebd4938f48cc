# Runs the bench PROGRAM with --help: it must answer with status 0, its usage
# and what it measures, and start nothing (the test's timeout catches a bench
# that takes --help for a run).
execute_process(COMMAND ${PROGRAM} --help RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
get_filename_component(name ${PROGRAM} NAME)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${name} --help: status ${status}\n${out}${err}")
endif()
if(NOT out MATCHES "^Usage: [^\n]*${name}")
  message(FATAL_ERROR "${name} --help: no usage line\n${out}${err}")
endif()
# Between the usage line and the list of options: a sentence of what it measures.
string(FIND "${out}" "\n" eol)
string(SUBSTRING "${out}" ${eol} -1 rest)
string(FIND "${rest}" "\nOptions:" options)
string(SUBSTRING "${rest}" 0 ${options} rest)
if(NOT rest MATCHES "[A-Z][a-z-]+ [^\n]*[a-z][^\n]*[a-z][^\n]*[a-z]")
  message(FATAL_ERROR "${name} --help: says nothing of what it measures\n${out}")
endif()
message("${out}")
