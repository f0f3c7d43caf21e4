// Host options, the GUI command dictionary, the ambient dispatch and start URLs.
#include "fake_engine_fixture.h"

#include "text/html_host/ambient_dispatch.h"
#include "text/html_host/gui_command_table.h"
#include "text/html_host/host_options.h"
#include "text/html_host/oie_ms_html_edit.h"
#include "text/html_host/start_url.h"

#include <string>
#include <vector>

TEST(HostOptions, EditDefaultsGiveTheirHostInfoAndDownloadControl) {
    // The flag words are compared whole, so a change to any default that feeds them shows up here,
    // even one no other test looks at.
    EXPECT_EQ(HostInfoFlags(EditHostDefaults()), 0x3BEu);
    EXPECT_EQ(DownloadControl(EditHostDefaults()), 0x70001710u);
    // The core's: dialog frame, scroll bars, no scripts, media.
    EXPECT_EQ(HostInfoFlags(CoreHostDefaults()), 0x2A7u);
    EXPECT_EQ(DownloadControl(CoreHostDefaults()), 0x100000F0u);
    // The policy is read back from the packed word and not from the options, which checks that
    // offline, images and no media survive the packing.
    const HtmlLoadPolicy policy = LoadPolicyOf(DownloadControl(EditHostDefaults()));
    EXPECT_FALSE(policy.online);
    EXPECT_TRUE(policy.images);
    EXPECT_FALSE(policy.media);
}

TEST(GuiCommandTable, EveryNameResolvesToItsOwnValue) {
    // Checks both directions. If two entries shared a value, the search by value could return only
    // one of them, and the name comparison would fail for the other. The bounds are exclusive:
    // values run from 0x8081 to 0x81D0.
    for (const nko::tDicAmbientSymb &entry : nko::GuiCommandTable) {
        EXPECT_EQ(nko::LookupGuiCommand(entry.name), entry.value);
        ASSERT_NE(nko::FindGuiCommand(entry.value), nullptr);
        EXPECT_EQ(nko::FindGuiCommand(entry.value)->name, entry.name);
        EXPECT_GT(entry.value, 0x8080u);
        EXPECT_LT(entry.value, 0x81D1u);
    }
    EXPECT_EQ(nko::LookupGuiCommand(u"FileNew"), 0x81A1u);
    EXPECT_EQ(nko::LookupGuiCommand(u"InsertCode"), 0x8105u);
    // Exact comparison: case counts.
    EXPECT_EQ(nko::LookupGuiCommand(u"filenew"), nko::GUI_COMMAND_UNKNOWN);
}

TEST(AmbientDispatch, NamesResolveToDispatchIdsAndUnknownNamesAreMarked) {
    std::vector<std::int32_t> ids;
    EXPECT_EQ(AmbientGetIDsOfNames({u"FileNew"}, &ids), S_OK);
    // A dispatch id is the command's value plus 0x80009308. For FileNew that is 0x80009308 +
    // 0x81A1 = 0x800114A9.
    EXPECT_EQ(std::uint32_t(ids.at(0)), 0x800114A9u);
    // One unknown name fails the call as a whole, yet the list keeps its length and order: the
    // names around it still get their ids, and only the unknown one is marked.
    EXPECT_EQ(AmbientGetIDsOfNames({u"FileNew", u"nope", u"EditCopy"}, &ids), DISP_E_UNKNOWNNAME);
    ASSERT_EQ(ids.size(), 3u);
    EXPECT_EQ(std::uint32_t(ids[0]), 0x800114A9u);
    EXPECT_EQ(ids[1], DISPID_UNKNOWN);
    EXPECT_EQ(std::uint32_t(ids[2]), 0x80009308u + 0x81AEu);
}

class AmbientInvokeTest : public FakeEngineTest {};

TEST_F(AmbientInvokeTest, GuiCommandsWaitForTheCompleteDocumentAndTakeTwoArguments) {
    nko::OieMsHtmlEdit host;
    const std::int32_t fileNew = std::int32_t(0x800114A9u);
    QVariant result;
    unsigned argumentError = 0;
    // Before any document the ready state is 0.
    EXPECT_EQ(AmbientInvoke(&host, fileNew, true, DISPATCH_METHOD, {}, &result, &argumentError),
              DISP_E_BADCALLEE);
    start(host);
    // Three arguments are one too many; the argument error receives their count.
    EXPECT_EQ(
        AmbientInvoke(&host, fileNew, true, DISPATCH_METHOD, {1, 2, 3}, &result, &argumentError),
        TYPE_E_OUTOFBOUNDS);
    EXPECT_EQ(argumentError, 3u);
    // The hosts know no GUI command: the page gets a null result.
    EXPECT_EQ(AmbientInvoke(&host, fileNew, true, DISPATCH_METHOD, {1}, &result, &argumentError),
              DISP_E_UNKNOWNNAME);
    // The result is set although the call reports an error, so a caller must not take a filled
    // result for success.
    EXPECT_EQ(result.typeId(), QMetaType::Nullptr);
    EXPECT_EQ(AmbientInvoke(&host, fileNew, false, DISPATCH_METHOD, {}, &result, nullptr),
              E_INVALIDARG);
    // Without a host the call still reports S_OK, so that code alone does not prove that a command
    // ran.
    EXPECT_EQ(AmbientInvoke(nullptr, fileNew, true, DISPATCH_METHOD, {}, &result, nullptr), S_OK);
}

TEST_F(AmbientInvokeTest, AmbientPropertiesFollowTheHostOptions) {
    nko::OieMsHtmlEdit host;
    QVariant result;
    EXPECT_EQ(AmbientInvoke(&host, DISPID_AMBIENT_DLCONTROL, true, DISPATCH_PROPERTYGET, {},
                            &result, nullptr),
              S_OK);
    // The same word that the edit defaults give in the HostOptions test, here through the
    // dispatch.
    EXPECT_EQ(std::uint32_t(result.toInt()), 0x70001710u);
    EXPECT_EQ(AmbientInvoke(&host, DISPID_AMBIENT_USERMODE, true, DISPATCH_PROPERTYGET, {}, &result,
                            nullptr),
              S_OK);
    EXPECT_EQ(result, QVariant(false)); // editing
    start(host);
    ASSERT_TRUE(host.SetEditable(HOST_MODE_BROWSE));
    // The result still holds false from the call before, so reading true shows that this call
    // wrote it and that the mode is read afresh each time.
    AmbientInvoke(&host, DISPID_AMBIENT_USERMODE, true, DISPATCH_PROPERTYGET, {}, &result, nullptr);
    EXPECT_EQ(result, QVariant(true));
    // The user mode can only be read: an attempt to set it gets the same answer as an id that does
    // not exist.
    EXPECT_EQ(AmbientInvoke(&host, DISPID_AMBIENT_USERMODE, true, DISPATCH_PROPERTYPUT, {}, &result,
                            nullptr),
              DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(AmbientInvoke(&host, -1234, true, DISPATCH_PROPERTYGET, {}, &result, nullptr),
              DISP_E_MEMBERNOTFOUND);
}

TEST(StartUrl, SchemesAreUrlsAndTheRestFilePaths) {
    // Not every scheme counts: ftp falls through to a file path, as does a bare name without a
    // folder. An empty text has a kind of its own.
    const struct {
        const char *url;
        StartUrlKind kind;
    } cases[] = {{"", StartUrlKind::Empty},
                 {"http://x", StartUrlKind::Url},
                 {"https://x/y", StartUrlKind::Url},
                 {"file:///tmp/a.htm", StartUrlKind::Url},
                 {"res://m/page", StartUrlKind::Url},
                 {"about:blank", StartUrlKind::Url},
                 {"/home/u/page.htm", StartUrlKind::FilePath},
                 {"page.htm", StartUrlKind::FilePath},
                 {"ftp://x", StartUrlKind::FilePath}};
    for (const auto &c : cases)
        EXPECT_EQ(ClassifyStartUrl(QString::fromLatin1(c.url)), c.kind) << c.url;
}
