cmake_minimum_required(VERSION 3.25)
# The model is pure: its sources include one another and the standard
# library, nothing else (no Qt, no platform layer, no settings).
#   cmake -DMODEL_DIR=<source>/model -P model_includes.cmake
set(standard
    algorithm any array atomic bit bitset cassert cctype cerrno cfloat charconv chrono
    cinttypes climits clocale cmath compare complex concepts cstddef cstdint cstdio cstdlib
    cstring ctime cuchar cwchar cwctype deque exception execution filesystem format
    forward_list fstream functional initializer_list iomanip ios iosfwd iostream istream
    iterator limits list locale map memory memory_resource mutex new numbers numeric optional
    ostream queue random ranges ratio regex scoped_allocator set shared_mutex source_location
    span sstream stack stdexcept streambuf string string_view system_error thread tuple
    type_traits typeindex typeinfo unordered_map unordered_set utility valarray variant
    vector version
    # The C library's character-set conversion (Shift-JIS), a part of libc.
    iconv.h
    # The compiler's own SSE2 intrinsics (GCC and Clang ship them): address
    # lists are scanned sixteen bytes at a time where the processor has them.
    emmintrin.h)
file(GLOB sources ${MODEL_DIR}/*.h ${MODEL_DIR}/*.cpp)
list(LENGTH sources count)
if(count EQUAL 0)
  message(FATAL_ERROR "no sources in ${MODEL_DIR}")
endif()
set(outside "")
foreach(source IN LISTS sources)
  file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include")
  foreach(line IN LISTS includes)
    if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"model/([A-Za-z0-9_]+\\.h)\"")
      if(EXISTS ${MODEL_DIR}/${CMAKE_MATCH_1})
        continue()
      endif()
    elseif(line MATCHES "^[ \t]*#[ \t]*include[ \t]*<([^>]+)>")
      if(CMAKE_MATCH_1 IN_LIST standard)
        continue()
      endif()
    endif()
    get_filename_component(name ${source} NAME)
    string(APPEND outside "\n  model/${name}: ${line}")
  endforeach()
endforeach()
if(outside)
  message(FATAL_ERROR "the model includes something outside itself and the standard library:${outside}")
endif()
message(STATUS "${count} model sources include only the model and the standard library")
