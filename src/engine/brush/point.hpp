#pragma once
#include "common/point.hpp"
