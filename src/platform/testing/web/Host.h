#pragma once
// Tests of the web backend: the page asks the test runner that drives the
// browser (tests/web/layer.mjs) for what only the browser's driver can do,
// real input events and a screenshot, and waits through Asyncify for the
// answer, so that the events reach the page as a user's would.

#include <string>

namespace platform {

// Sends the request (a JSON object) to the runner and returns its answer.
std::string AskTestHost(const std::string& request);

// The page's rectangle of an element, in CSS pixels: "x,y,width,height".
std::string ElementBox(int element);

} // namespace platform
