// What a content loader hands back: the loaded value, or the reason it could not be
// loaded, naming the file and the field ("03_rover.json: specs.price.amount: ...").
#pragma once

#include <string>

template <class T>
struct ContentLoad {
  T value{};
  std::string error;
  bool ok() const { return error.empty(); }
};
