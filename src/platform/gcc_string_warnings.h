// GCC 12 at -O3 wrongly warns that a literal joined to a temporary string may overflow,
// overlap or leave its bounds: once std::string's insert is inlined it loses track of
// the size check (GCC bugs 105329 and 105651). These two wrap the one statement that
// trips it, so the warnings stay on everywhere else. Other compilers see nothing.
#pragma once

#if defined(__GNUC__) && !defined(__clang__)
#define GCC_STRING_FALSE_POSITIVE_BEGIN                  \
  _Pragma("GCC diagnostic push")                         \
  _Pragma("GCC diagnostic ignored \"-Warray-bounds\"")   \
  _Pragma("GCC diagnostic ignored \"-Wrestrict\"")       \
  _Pragma("GCC diagnostic ignored \"-Wstringop-overflow\"")
#define GCC_STRING_FALSE_POSITIVE_END _Pragma("GCC diagnostic pop")
#else
#define GCC_STRING_FALSE_POSITIVE_BEGIN
#define GCC_STRING_FALSE_POSITIVE_END
#endif
