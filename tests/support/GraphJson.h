// An object graph read from an MS-NRBF stream as the JSON that the reference streams'
// .json files hold: a class object as an object of its members, a list (`List`1`) as
// the array of its first `_size` items, strings, arrays and nulls as themselves, a float
// as the shortest decimal that reads back as the same float.
#pragma once

#include <nlohmann/json.hpp>

#include "platform/serializer.h"

nlohmann::json GraphJson(const platform::ObjectGraph& graph);

// True when the two are equal, numbers compared by value and by sign (so -0.0 differs
// from 0, and 10 equals 1E+01).
bool SameJson(const nlohmann::json& a, const nlohmann::json& b);
