// Groups of canvas objects: two or more objects of one canvas selected, moved, resized and
// aligned together. A group record stands in the selection list beside objects (its first
// fields mirror theirs); an object may be in several groups, and its group is the first live
// one of the window's list that holds it. Dissolved groups (state 1) wait for the idle purge.
#pragma once

#include <cstdint>

struct CPR_WIN;
struct GpkGroup;
struct GpkObject;
struct Symbol;

// GetGroupRect modes: 0 every member, 1 as 0 for the callers that invalidate, 2 without the
// locked members.
enum : int { GROUP_RECT_ALL = 0, GROUP_RECT_PAINTED = 1, GROUP_RECT_UNLOCKED = 2 };

// A new live, empty group at the head of the window's list, with its definition.
GpkGroup *NewGroup(CPR_WIN *window);
// 1 when the selection (at least two entries, containers and fake-locked objects left out)
// became one new group, selected alone.
int GroupSelection(CPR_WIN *window);
// Every selected group dissolved and deleted, its members (or their other groups) selected.
int UngroupSelection(CPR_WIN *window);
// 1 when the group was in the list and is freed; its definition stays.
int DeleteGroup(CPR_WIN *window, GpkGroup *group);
int FreeAllGroups(CPR_WIN *window);
// A group entry adds all its members, an object unless it is fake-locked.
void AddEntryToGroup(CPR_WIN *window, GpkGroup *group, void *entry);
// 1 added or already a member; 0 when the object lies on the other canvas side.
int AddMemberToGroup(CPR_WIN *window, GpkGroup *group, GpkObject *object);
// The object whose definition has the name (or all of its other group); 0 when none.
int AddNamedToGroup(CPR_WIN *window, GpkGroup *group, const char *name);
int RemoveNamedFromGroup(CPR_WIN *window, GpkGroup *group, const char *name);
// 1 (also when not a member), 0 for a dissolved group.
int RemoveFromGroup(CPR_WIN *window, GpkGroup *group, GpkObject *object);
// The object leaves its group, which is deleted when left empty.
void TakeOutOfGroup(CPR_WIN *window, GpkObject *object);
// The first live group holding the object, or null.
GpkGroup *FindGroupOfObject(CPR_WIN *window, GpkObject *object);
// Its "type" and "object" values removed, then deleted.
void DissolveGroup(CPR_WIN *window, GpkGroup *group);
// Left, top, right, bottom in page units, edges included; 0, 0, 0, 0 without members.
void GetGroupRect(CPR_WIN *window, const GpkGroup *group, std::int32_t *rect, int mode);
int InvalidateGroup(CPR_WIN *window, GpkGroup *group);
void DrawGroupHandles(CPR_WIN *window, GpkGroup *group);

// Hit tests, device units. A group (with selected_only one of the selection, else any, also a
// dissolved one) whose rectangle widened by 5 holds the point.
GpkGroup *FindGroupAt(CPR_WIN *window, int x, int y, bool selected_only);
// Points strictly within 8 of a handle hit it.
constexpr int GROUP_HANDLE_REACH = 8;
// 2 on a handle (its number set), 1 elsewhere.
int GroupHandleAt(CPR_WIN *window, GpkGroup *group, int x, int y, int *handle);
// The group hit (kind 1 body, 2 handle) or null with kind 4.
GpkGroup *HitTestGroupHandle(CPR_WIN *window, int x, int y, bool selected_only, int *kind,
                             int *handle);
// Scales the members about the corner or edge opposite the handle, dragged from (ox, oy) to
// (nx, ny), device units.
void ResizeGroup(CPR_WIN *window, GpkGroup *group, int handle, int nx, int ny, int ox, int oy);
void DrawGroupResizeFeedback(CPR_WIN *window, GpkGroup *group, int handle, int nx, int ny, int ox,
                             int oy);
// The fonts of the group's text members scaled by its width now over its width in before (a
// GetGroupRect rectangle of every member).
void ScaleGroupFonts(CPR_WIN *window, GpkGroup *group, const std::int32_t *before);

// The group messages of scripts ("add ", "remove ", "move ", "resize ", "align " and others).
int HandleGroupMessage(CPR_WIN *window, GpkGroup *group, const char *text);
// The groups as "GR%.5d" slots of the page definition, the newest numbered highest.
void WriteGroupSlots(CPR_WIN *window, Symbol *definition);
void ReadGroupSlots(CPR_WIN *window, Symbol *definition);
// Deletes the dissolved groups of every window; 1.
int PurgeDeletedGroups();
