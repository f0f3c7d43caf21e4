// The positioned pages' one walk over a page's objects: the form container is noted and every
// object's selection links cleared, bottom up; then, from the topmost writable object down,
// each free object with a non-empty rectangle becomes an element head and is written.
#pragma once

class PageContext;

// Apart: a container's members are written as the walk reaches them. WithHead: the first
// member reached brings every later member of its container, and then the container itself.
enum class ContainerMembers { Apart, WithHead };

// Fills the context's element list; 0.
int WritePageObjects(PageContext &context, ContainerMembers members);
