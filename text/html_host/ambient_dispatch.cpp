/*
 * Turns command names into dispatch ids and carries out the ids that callers send back. An id in
 * the GUI range has the base taken off again and runs through the host's InvokeGuiCommand. Calls
 * that don't qualify as commands fall through to the two ambient properties, which are computed
 * from the host's options.
 */
#include "text/html_host/ambient_dispatch.h"

#include "text/html_host/gui_command_table.h"
#include "text/html_host/host_options.h"
#include "text/html_host/oie_ms_html_core.h"

namespace {

HRESULT ambient_property(nko::OieMsHtmlCore *host, std::int32_t dispid, unsigned flags,
                         QVariant *result) {
    if (!(flags & DISPATCH_PROPERTYGET)) return DISP_E_MEMBERNOTFOUND;
    if (dispid == DISPID_AMBIENT_DLCONTROL) {
        if (result) *result = QVariant(std::int32_t(DownloadControl(host->options())));
        return S_OK;
    }
    if (dispid == DISPID_AMBIENT_USERMODE) {
        if (result) *result = QVariant(!host->options().editable);
        return S_OK;
    }
    return DISP_E_MEMBERNOTFOUND;
}

} // namespace

HRESULT AmbientGetIDsOfNames(const std::vector<std::u16string> &names,
                             std::vector<std::int32_t> *ids) {
    HRESULT answer = S_OK;
    ids->clear();
    for (const std::u16string &name : names) {
        const std::uint32_t value = nko::LookupGuiCommand(name);
        // The name Unknown may carry the not-found value itself and then gets 0x80009308 + 0x8081
        // = 0x80011389. For other unresolved names DISPID_UNKNOWN fills the slot, so ids stay
        // parallel to names.
        if (value == nko::GUI_COMMAND_UNKNOWN && name != u"Unknown") {
            ids->push_back(DISPID_UNKNOWN);
            answer = DISP_E_UNKNOWNNAME;
        } else {
            ids->push_back(std::int32_t(nko::GUI_COMMAND_DISPID_BASE + value));
        }
    }
    return answer;
}

HRESULT AmbientInvoke(nko::OieMsHtmlCore *host, std::int32_t dispid, bool nullInterfaceId,
                      unsigned flags, const std::vector<QVariant> &arguments, QVariant *result,
                      unsigned *argumentError) {
    if (!nullInterfaceId) return E_INVALIDARG;
    if (!host) return S_OK;
    // Compared unsigned because GUI ids have the top bit set. The ambient id -5512 becomes
    // 0xFFFFEA78, above GUI_DISPID_LAST, and so skips the command branch.
    const std::uint32_t id = std::uint32_t(dispid);
    if (id >= GUI_DISPID_FIRST && id <= GUI_DISPID_LAST) {
        if (host->readyState() < 4) return DISP_E_BADCALLEE;
        const std::uint32_t command = id - nko::GUI_COMMAND_DISPID_BASE;
        if (command > HOST_COMMANDS_FIRST && command < HOST_COMMANDS_LAST) {
            if ((flags & DISPATCH_PROPERTYGET) && !result) return S_OK;
            if (!(flags & DISPATCH_PROPERTYPUTREF)) {
                if (arguments.size() > 2) {
                    if (argumentError) *argumentError = 3;
                    return TYPE_E_OUTOFBOUNDS;
                }
                // Set before the call, so a command that writes no result of its own reads as
                // true.
                if (result) *result = QVariant(true);
                const std::vector<QVariant> firstTwo(arguments.begin(), arguments.end());
                const HRESULT answer = host->InvokeGuiCommand(command, firstTwo, result);
                if (answer == DISP_E_UNKNOWNNAME && result) *result = QVariant::fromValue(nullptr);
                return answer;
            }
        }
    }
    return ambient_property(host, dispid, flags, result);
}
