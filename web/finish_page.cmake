# Run after the page's program is linked (cmake -P, with PAGE set): writes sizes.js, the raw size
# of the program for the loading bar (a server that compresses it sends only its packed length),
# and packs the large files with brotli beside them (NAME.br) for a server that sends them so.
file(SIZE "${PAGE}/prankster.wasm" _wasm)
file(WRITE "${PAGE}/sizes.js" "window.prankSizes = { wasm: ${_wasm} };\n")
foreach(_file prankster.wasm prankster.data prankster.js index.html page.js sizes.js)
  execute_process(COMMAND brotli -f -k -q 11 "${PAGE}/${_file}" RESULT_VARIABLE _status)
  if(NOT _status EQUAL 0)
    message(FATAL_ERROR "brotli could not pack ${PAGE}/${_file}")
  endif()
endforeach()
