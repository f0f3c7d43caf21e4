// The ambient dispatch a document sees of its host: names of GUI commands resolved to dispatch
// ids, GUI commands run through the host, and the ambient properties (download control, user
// mode), with the result codes of a dispatch interface. Results are variants: bool, int, or
// null.
#pragma once

#include "text/html_host/host_constants.h"

#include <QVariant>

#include <cstdint>
#include <string>
#include <vector>

namespace nko {
class OieMsHtmlCore;
}

enum : unsigned {
    DISPATCH_METHOD = 1,
    DISPATCH_PROPERTYGET = 2,
    DISPATCH_PROPERTYPUT = 4,
    DISPATCH_PROPERTYPUTREF = 8
};
constexpr std::int32_t DISPID_UNKNOWN = -1;
constexpr std::int32_t DISPID_AMBIENT_DLCONTROL = -5512;
constexpr std::int32_t DISPID_AMBIENT_USERMODE = -709;
constexpr std::uint32_t GUI_DISPID_FIRST = 0x80011388, GUI_DISPID_LAST = 0x80011770;

HRESULT AmbientGetIDsOfNames(const std::vector<std::u16string> &names,
                             std::vector<std::int32_t> *ids);
// host null stands for a dispatch without a site.
HRESULT AmbientInvoke(nko::OieMsHtmlCore *host, std::int32_t dispid, bool nullInterfaceId,
                      unsigned flags, const std::vector<QVariant> &arguments, QVariant *result,
                      unsigned *argumentError);
