// "ftp_profile": the library's profile dialog filled from a script frame, and the confirmed
// profile copied back into the frame's slots.
#include "builtins/ftp/ftp_builtins.h"
#include "builtins/ftp/ftp_library_link.h"
#include "builtins/ftp/wiped_buffer.h"

#include "engine/kelgen.h"
#include "engine/script_values.h"
#include "engine/slot_lookup.h"

#include <cstdint>
#include <optional>
#include <string>

namespace {

// The size includes the closing NUL: a slot text of 300 characters is cut to 255. The dialog call
// passes no buffer sizes, so these two sizes have to agree with what the library writes.
constexpr std::size_t FTP_PROFILE_FIELD_SIZE = 256;
constexpr std::size_t FTP_PROFILE_LONG_FIELD_SIZE = 1024;
constexpr std::uint16_t FTP_PROFILE_DEFAULT_PORT = 21;
constexpr std::uint16_t FTP_PROFILE_DEFAULT_TIMEOUT = 10;

using FtpProfileDialogEntry = int (*)(std::uint32_t, char *, char *, char *, char *, char *, char *,
                                      std::uint16_t *, std::uint16_t *, char *, char *, char *,
                                      char *, std::uint16_t *, char *, char *, std::int32_t *);

// The working fields the dialog starts from and writes the chosen profile into.
struct FtpProfileFields {
    WipedBuffer profile{FTP_PROFILE_FIELD_SIZE}, host{FTP_PROFILE_FIELD_SIZE},
        user{FTP_PROFILE_FIELD_SIZE}, password{FTP_PROFILE_FIELD_SIZE},
        local_folder{FTP_PROFILE_LONG_FIELD_SIZE}, remote_folder{FTP_PROFILE_LONG_FIELD_SIZE},
        www_address{FTP_PROFILE_LONG_FIELD_SIZE}, www_page{FTP_PROFILE_FIELD_SIZE},
        firewall_type{FTP_PROFILE_FIELD_SIZE}, firewall_host{FTP_PROFILE_FIELD_SIZE},
        firewall_user{FTP_PROFILE_FIELD_SIZE}, firewall_password{FTP_PROFILE_FIELD_SIZE};
    // These defaults reach the dialog when the frame's slot yields no number.
    std::uint16_t port = FTP_PROFILE_DEFAULT_PORT;
    std::uint16_t timeout = FTP_PROFILE_DEFAULT_TIMEOUT;
    std::uint16_t firewall_port = FTP_PROFILE_DEFAULT_PORT;
    std::int32_t passive = 0;
};

// FtpCharText gives null for a value that is no text, and assign turns null into an empty field,
// so nothing of an earlier content remains.
void read_text_slot(Symbol *frame, const char *slot, WipedBuffer &field) {
    field.assign(FtpCharText(KelGetAttr(frame, slot)));
}

void read_number_slot(Symbol *frame, const char *slot, std::uint16_t &field) {
    if (std::optional<std::int32_t> n = int_of(KelGetAttr(frame, slot)))
        field = static_cast<std::uint16_t>(*n);
}

// The slot names have to match those in write_profile_slots, since a confirmed profile is read
// back from the same slots by the next call.
void read_profile_fields(Symbol *frame, FtpProfileFields &f) {
    read_text_slot(frame, "profile", f.profile);
    read_text_slot(frame, "host", f.host);
    read_text_slot(frame, "user", f.user);
    read_text_slot(frame, "password", f.password);
    read_text_slot(frame, "local folder", f.local_folder);
    read_text_slot(frame, "remote folder", f.remote_folder);
    read_number_slot(frame, "port", f.port);
    read_number_slot(frame, "timeout", f.timeout);
    read_text_slot(frame, "www address", f.www_address);
    read_text_slot(frame, "www primary page", f.www_page);
    read_text_slot(frame, "fw type", f.firewall_type);
    read_text_slot(frame, "fw host", f.firewall_host);
    read_number_slot(frame, "fw port", f.firewall_port);
    read_text_slot(frame, "fw user", f.firewall_user);
    read_text_slot(frame, "fw password", f.firewall_password);
    // Just the logical word "yes" switches this on. The slot is written back only when the flag is
    // set, so a frame without it reads as 0 the next time.
    f.passive = is_logical_word(KelGetAttr(frame, "fw passive"), "yes") ? 1 : 0;
}

// Removes the first slot again and again rather than counting an index up, because each deletion
// shortens the list. A deletion that fails ends the loop, which would otherwise find the same slot
// forever.
void clear_profile_slots(Symbol *frame) {
    Symbol *any = make_char("*");
    while (count_slots(frame, "*") > 0) {
        const std::string slot = get_nth_slot_name(frame, "*", 1);
        if (!delete_slot_value(frame, slot.c_str(), any)) break;
    }
    free_value(any);
}

// The text becomes a shared constant, which suits the fields that are no secret; the two passwords
// go through add_secret_slot.
void add_text_slot(Symbol *frame, const char *slot, const WipedBuffer &field) {
    def_slot(frame, slot, make_constant(TYPE_CHAR, 0, 0, field.text()), YESSYM, MUSYM);
}

// A password is no shared constant, which would keep it for the program's life where any
// equal text finds it: a value of its own goes to the frame.
void add_secret_slot(Symbol *frame, const char *slot, const WipedBuffer &field) {
    Symbol *secret = make_char(field.text());
    def_slot(frame, slot, secret, YESSYM, MUSYM);
    // The storage class is looked at only after def_slot: a value that is still temporary was not
    // taken into the frame and is freed here, while one that was taken must be left alone.
    if (secret->storage == STORAGE_TEMPORARY) free_value(secret); // merged into an equal value
}

void add_number_slot(Symbol *frame, const char *slot, std::uint16_t n) {
    def_slot(frame, slot, make_constant(TYPE_INT, n, 0, nullptr), YESSYM, MUSYM);
}

void write_profile_slots(Symbol *frame, const FtpProfileFields &f) {
    // The old slots go first, so that none survives that the new profile leaves out. A frame that
    // held "fw host" has no such slot after a profile of firewall type "none" is confirmed. The
    // fields are copies by then, so clearing the frame loses nothing they need.
    clear_profile_slots(frame);
    add_text_slot(frame, "profile", f.profile);
    add_text_slot(frame, "host", f.host);
    add_text_slot(frame, "user", f.user);
    add_secret_slot(frame, "password", f.password);
    add_text_slot(frame, "local folder", f.local_folder);
    add_text_slot(frame, "remote folder", f.remote_folder);
    add_number_slot(frame, "port", f.port);
    add_number_slot(frame, "timeout", f.timeout);
    add_text_slot(frame, "www address", f.www_address);
    add_text_slot(frame, "www primary page", f.www_page);
    // The comparison is exact: only the text "none" leaves out the five firewall slots, and an
    // empty type still writes them.
    if (std::string(f.firewall_type.text()) != "none") {
        add_text_slot(frame, "fw type", f.firewall_type);
        add_text_slot(frame, "fw host", f.firewall_host);
        add_number_slot(frame, "fw port", f.firewall_port);
        add_text_slot(frame, "fw user", f.firewall_user);
        add_secret_slot(frame, "fw password", f.firewall_password);
    }
    if (f.passive) def_slot(frame, "fw passive", YESSYM, YESSYM, MUSYM);
}

} // namespace

// Answers MUSYM for a profile or window that cannot be used, a result code when the library or its
// dialog entry is not found, NOSYM when the dialog is not confirmed and YESSYM once the frame is
// rewritten. Until the confirmation the frame is only read.
Symbol *bi_ftp_profile(Symbol *profile, Symbol *window) {
    if (is_no_value(profile) || (profile->flags & FLAG_LOGICAL)) return MUSYM;
    std::uint32_t parent = 0;
    // The word "no" asks for a dialog without a parent and passes 0. In the other case a 0 from
    // FtpDialogParent means that no window was found, and the call ends before the library is
    // touched.
    if (!is_logical_word(window, "no")) {
        parent = FtpDialogParent(window);
        if (!parent) return MUSYM;
    }
    // This object has to outlive the dialog call, since the entry pointer is valid only while the
    // library stays loaded. It uses the library of an open connection if there is one.
    FtpLibraryForCall library(true);
    auto choose =
        reinterpret_cast<FtpProfileDialogEntry>(library.entry(FTP_PROFILE_DIALOG_ORDINAL));
    if (!choose) return FtpResultCode(FTP_LIBRARY_MISSING);
    FtpProfileFields f;
    read_profile_fields(profile, f);
    // The arguments follow the order of FtpProfileDialogEntry. Most of them are plain char
    // pointers and the entry comes from a cast, so the compiler would not notice two that are
    // swapped.
    const int confirmed = choose(parent, f.profile.data(), f.host.data(), f.user.data(),
                                 f.password.data(), f.local_folder.data(), f.remote_folder.data(),
                                 &f.port, &f.timeout, f.www_address.data(), f.www_page.data(),
                                 f.firewall_type.data(), f.firewall_host.data(), &f.firewall_port,
                                 f.firewall_user.data(), f.firewall_password.data(), &f.passive);
    if (!confirmed) return NOSYM;
    write_profile_slots(profile, f);
    return YESSYM;
}
