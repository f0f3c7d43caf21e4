// The page of build mode 1: an HTML 4.01 Transitional document whose elements are absolutely
// placed divisions, with the scene selection script and per-scene content of sites with
// scenes, and the load function and motion script of its animated elements.
#pragma once

#include <string>

class DhtmlPageContext;
class PageContext;

// Fills the context's page text; 0, 5 without a DHTML context or the page's grid arrays, or
// the first nonzero result of the element loop or the scene renderer.
int WriteDhtmlPage(PageContext &context);
// The page's element records, from the top of the z-order down; 0.
int WritePositionedElements(DhtmlPageContext &context);
// From "\n\n" and the body tag up to the content; queues the page's sound.
std::string WritePositionedBody(DhtmlPageContext &context);
// The head's scene script: TsScene from the page address, and the scene list's functions.
std::string WriteSceneScript();
