// An element's motion and blinking on positioned pages: records of the page's IDP table and
// the timers that start them.
#pragma once

#include <string>

class PageContext;
struct ElementOutput;

// Adds the element's motion record to the page's extra load text and its timers to the load
// script; returns the timer statements, empty when the element is not animated.
std::string WriteDhtmlAnimation(PageContext &context, ElementOutput &element);
