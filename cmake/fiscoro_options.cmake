# The options every target of ours carries, in one interface target: C++20 without compiler
# extensions and the warnings. FISCORO_WERROR (the test command turns it on) makes every warning an
# error; FISCORO_SANITIZE builds with the address and undefined-behaviour sanitizers.
option(FISCORO_WERROR "Treat every warning as an error" OFF)
option(FISCORO_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_CXX_STANDARD_REQUIRED ON)

add_library(fiscoro_options INTERFACE)
target_compile_features(fiscoro_options INTERFACE cxx_std_20)
target_compile_options(fiscoro_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wold-style-cast
                                                 $<$<BOOL:${FISCORO_WERROR}>:-Werror>)
if(FISCORO_SANITIZE)
    target_compile_options(fiscoro_options INTERFACE -fsanitize=address,undefined -fno-sanitize-recover=all
                                                     -fno-omit-frame-pointer)
    target_link_options(fiscoro_options INTERFACE -fsanitize=address,undefined)
endif()

# Logic code reaches neither widgets nor painting: its targets link Qt Core alone, and these headers,
# found before Qt's own, stop a widget or GUI header at compile time even when written with its
# module's folder (<QtWidgets/QWidget>).
function(fiscoro_logic_only target)
    target_include_directories(${target} BEFORE PRIVATE ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/logic-only)
endfunction()
