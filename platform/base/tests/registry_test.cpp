/*
 * Checks a registry of keys and typed values kept in files under a folder that the test chooses.
 * The fixture points the registry at a fresh temporary folder, the tests write through one root
 * and read back through differently spelled paths, and teardown takes the folder away again. The
 * folder setting is shared by the process, so it has to be set before any call and cleared after
 * each test. Key paths are compared component by component and without regard to case.
 */
#include "platform/base/registry.h"
#include "testing/temp_folder.h"

#include <gtest/gtest.h>

namespace {

class Registry : public ::testing::Test {
protected:
    void SetUp() override { platform_set_registry_folder(temp.path().string()); }
    // Runs before the temporary folder member is destroyed, so the registry no longer points at it
    // when it goes.
    void TearDown() override { platform_set_registry_folder(""); }
    testing_support::TempFolder temp{"registry-test"};
    const RegistryRoot user = RegistryRoot::current_user;
};

TEST_F(Registry, ValuesKeepTheirTypeAndEveryByte) {
    const std::string key = "Software\\Kolbrecht\\Rizireri\\Settings";
    // Characters that a text file could lose or misread: outer blanks, quotes, "=", brackets, line
    // ends and a control byte. The backslash followed by "x41" is literal text and must not come
    // back as the letter A.
    const std::string awkward = "  \"quoted\" \\x41 = [a]; \r\n\t\x01 ";
    EXPECT_TRUE(registry_write_string(user, key, "Path", awkward));
    EXPECT_TRUE(registry_write_string(user, key, "a=b", "named"));
    // An empty name is a valid one: it holds the key's default value.
    EXPECT_TRUE(registry_write_string(user, key, "", "default"));
    EXPECT_TRUE(registry_write_dword(user, key, "Count", 0xFFFFFFFFu));
    std::string text;
    std::uint32_t number = 0;
    // Case, a leading or trailing backslash and a doubled one make no difference to which key is
    // meant.
    EXPECT_TRUE(
        registry_read_string(user, "\\software\\KOLBRECHT\\\\rizireri\\settings\\", "path", text));
    EXPECT_EQ(text, awkward);
    EXPECT_TRUE(registry_read_string(user, key, "a=b", text));
    EXPECT_EQ(text, "named");
    EXPECT_TRUE(registry_read_string(user, key, "", text));
    EXPECT_EQ(text, "default");
    EXPECT_TRUE(registry_read_dword(user, key, "count", number));
    EXPECT_EQ(number, 0xFFFFFFFFu);
    EXPECT_FALSE(registry_read_dword(user, key, "Path", number)); // other type
    EXPECT_FALSE(registry_read_string(user, key, "Count", text));
    EXPECT_FALSE(registry_read_string(user, key, "none", text));
    // The same path under another root is a different key.
    EXPECT_FALSE(registry_read_string(RegistryRoot::local_machine, key, "Path", text));
    // Names come back in the order of writing and in their first spelling, the empty one included.
    EXPECT_EQ(registry_value_names(user, key),
              (std::vector<std::string>{"Path", "a=b", "", "Count"}));
    EXPECT_TRUE(registry_delete_value(user, key, "Path"));
    EXPECT_FALSE(registry_read_string(user, key, "Path", text));
}

TEST_F(Registry, KeysEnumerateAndDeleteWithTheirSubkeys) {
    EXPECT_TRUE(registry_write_dword(user, "Software\\A\\One", "v", 1));
    EXPECT_TRUE(registry_write_dword(user, "Software\\A\\Two\\Deep", "v", 2));
    // Shares its first letters with "Software\A" but is no subkey of it. A delete that compared
    // plain text prefixes would take it along.
    EXPECT_TRUE(registry_write_dword(user, "Software\\AB", "v", 3));
    // Nothing was written to this key itself; it exists because it has subkeys.
    EXPECT_TRUE(registry_key_exists(user, "software\\a"));
    EXPECT_TRUE(registry_key_exists(user, "Software\\A\\Two"));
    EXPECT_FALSE(registry_key_exists(user, "Software\\A\\Three"));
    // Only direct children are listed: "Deep" is one level further down and is left out.
    EXPECT_EQ(registry_subkeys(user, "Software\\A"), (std::vector<std::string>{"One", "Two"}));
    EXPECT_EQ(registry_subkeys(user, ""), (std::vector<std::string>{"Software"}));
    EXPECT_TRUE(registry_delete_key(user, "Software\\A"));
    EXPECT_FALSE(registry_key_exists(user, "Software\\A"));
    EXPECT_TRUE(registry_key_exists(user, "Software\\AB"));
}

TEST_F(Registry, RefusesWhatItCannotHold) {
    RegistryRoot root;
    // The accepted numbers are not a plain range: 4 is refused although 3 and 5 are valid.
    for (int number : {0, 1, 2, 3, 5})
        EXPECT_TRUE(registry_root_from_number(number, root));
    for (int number : {-1, 4, 6})
        EXPECT_FALSE(registry_root_from_number(number, root));
    std::string text;
    EXPECT_FALSE(registry_write_string(user, "", "v", "root holds no values"));
    // A bracket or line end inside the name would break the section header that the key is stored
    // under.
    EXPECT_FALSE(registry_write_string(user, "Bad]Key", "v", "x"));
    EXPECT_FALSE(registry_write_string(user, "Bad\nKey", "v", "x"));
    // The file's reader trims a section name, so such a key could never be found again.
    for (const char *key : {" Lead", "Trail ", "Software\\A ", " "})
        EXPECT_FALSE(registry_write_string(user, key, "v", "x")) << '"' << key << '"';
    // Blanks matter only at the two ends of the whole path; inside it, a component may begin or
    // end with one.
    EXPECT_TRUE(registry_write_string(user, "Program Files\\ A B \\C", "v", "inner"));
    EXPECT_TRUE(registry_read_string(user, "program files\\ a b \\c", "v", text));
    EXPECT_EQ(text, "inner");
    EXPECT_EQ(registry_subkeys(user, ""), (std::vector<std::string>{"Program Files"}));
    EXPECT_EQ(registry_subkeys(user, "Program Files\\ A B "), (std::vector<std::string>{"C"}));
    // This path ends in a blank and so could not be written itself, but it can be asked about
    // because its subkey "C" exists.
    EXPECT_TRUE(registry_key_exists(user, "Program Files\\ a b "));
    // Without a folder there is nowhere to keep values, so writes and reads both fail.
    platform_set_registry_folder("");
    EXPECT_FALSE(registry_write_string(user, "Software\\A", "v", "no folder"));
    EXPECT_FALSE(registry_read_string(user, "Software\\A", "v", text));
}

} // namespace
