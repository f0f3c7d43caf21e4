/*
 * A toolbar that adds nothing to QToolBar in its construction.
 */
#include "browser/frame/rebar_toolbar.h"

CRebarToolbar::CRebarToolbar(QWidget *parent) : QToolBar(parent) {}
