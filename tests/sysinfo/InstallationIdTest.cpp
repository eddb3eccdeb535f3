// SPDX-License-Identifier: GPL-3.0-or-later
// The installation id: its form, its value for a known machine id and key,
// files that hold no machine id, and the setting that can replace the key.

#include "support/ScratchTree.h"

#include "platform/linux/InstallationId.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

#include <unistd.h>

using namespace platform::linux_backend;

namespace {

// 32 hexadecimal digits, the form that the cases of NeedsAValidMachineId vary.
const std::string MachineId = "4c4f92e3b1a0477f9a6c2d8e5b7f1029";
const QByteArray TestKey = "a key of the tests";

class InstallationId : public ::testing::Test {
protected:
    // Replaces a file of the same name, so a loop can reuse one path. The QFile closes on return,
    // which puts the contents on disk before the caller reads them. EXPECT is used because ASSERT
    // needs a function that returns void.
    std::string write(const char* name, const QByteArray& contents)
    {
        QFile file(directory.filePath(QString::fromLatin1(name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
        return file.fileName().toStdString();
    }

    QTemporaryDir directory;
};

// Whether id holds any run of length characters of the machine id.
bool sharesARun(const QString& id, const std::string& machineId, std::size_t length)
{
    // For 32 characters and a length of 4, start runs from 0 to 28. Adding on the left avoids an
    // unsigned subtraction that would wrap around when the machine id is shorter than length.
    for (std::size_t start = 0; start + length <= machineId.size(); ++start)
        if (id.contains(QString::fromStdString(machineId.substr(start, length))))
            return true;
    return false;
}

TEST_F(InstallationId, IsAKeyedHashOfTheMachineIdInFourGroupsOfFiveDigits)
{
    const std::string path = write("machine-id", QByteArray::fromStdString(MachineId) + "\n");
    const auto id = ReadInstallationId(path.c_str(), TestKey);
    // Must stop the test here, since the lines below dereference id.
    ASSERT_TRUE(id);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{5}-\\d{5}-\\d{5}-\\d{5}$")).match(*id).hasMatch());
    // HMAC-SHA256 as any other implementation computes it: the id stays the
    // same from run to run and from version to version.
    EXPECT_EQ(*id, QStringLiteral("72556-93602-76974-05203"));
    EXPECT_FALSE(sharesARun(*id, MachineId, 4));

    // The same file with another key gives an unrelated id, so the key does enter the hash.
    EXPECT_EQ(ReadInstallationId(path.c_str(), "another key"), QStringLiteral("60892-00444-48471-83043"));
    // Hashing the bare id gives the same result as reading the file, so the line end is not part
    // of what is hashed.
    EXPECT_EQ(InstallationIdFor(MachineId, TestKey), *id);
}

TEST_F(InstallationId, NeedsAValidMachineId)
{
    struct Case {
        const char* what;
        QByteArray contents;
        bool valid;
    };
    // Blanks around the id are accepted, but the rest must be one id: 31 digits, a final g, 32
    // zeros or a second id on the next line all give no value.
    for (const Case& c : std::vector<Case>{
             {"with blanks around", "  " + QByteArray::fromStdString(MachineId) + " \n", true},
             {"empty", "", false},
             {"not yet written", "uninitialized\n", false},
             {"all zero", QByteArray(32, '0') + "\n", false},
             {"too short", QByteArray::fromStdString(MachineId.substr(1)) + "\n", false},
             {"not hexadecimal", "4c4f92e3b1a0477f9a6c2d8e5b7f102g\n", false},
             {"two ids", QByteArray::fromStdString(MachineId + "\n" + MachineId + "\n"), false},
         }) {
        const std::string path = write("machine-id", c.contents);
        EXPECT_EQ(ReadInstallationId(path.c_str(), TestKey).has_value(), c.valid) << c.what;
    }
    EXPECT_FALSE(ReadInstallationId(directory.filePath("missing").toLocal8Bit().constData(), TestKey));
}

// One row: the text of a settings file, what kind of setting it holds, and the key, which is empty
// unless the kind is Text.
struct KeyCase {
    const char* settings;
    KeySetting::Kind kind;
    QByteArray text;
};

TEST(InstallationIdKey, OnlyAPlainTextInTheGeneralSectionIsAKey)
{
    using Kind = KeySetting::Kind;
    // Missing means that the exact name, in its exact case, is not set in [General] or before the
    // first section. NotText means that it is set to something other than a plain text: a list, an
    // @ value, an escape, a tab, bytes that are not UTF-8, or nothing. Quotes keep a comma from
    // making a list, but do not turn an @ value into text. The last assignment counts, even when
    // it is the bad one: "good" followed by a list gives NotText.
    const KeyCase cases[] = {
        {"[General]\ninstallationIdKey=a key\n", Kind::Text, "a key"},
        {"installationIdKey = a key \r\n", Kind::Text, "a key"}, // before any section
        {"[General]\ninstallationIdKey=\"a key\"\n", Kind::Text, "a key"},
        {"installationIdKey=\"a, b\"\n", Kind::Text, "a, b"}, // quoted: no list
        {"installationIdKey=\"@Variant(x)\"\n", Kind::NotText, ""},
        {"[General]\ninstallationIdKey=chave-\xC3\xA7\n", Kind::Text, "chave-\xC3\xA7"},
        {"installationIdKey=first\ninstallationIdKey=second\n", Kind::Text, "second"},
        {"; installationIdKey=commented\n[General]\nother=1\n", Kind::Missing, ""},
        {"[Other]\ninstallationIdKey=elsewhere\n", Kind::Missing, ""},
        {"installationidkey=case\n", Kind::Missing, ""},
        {"", Kind::Missing, ""},
        {"[General]\ninstallationIdKey=a, b\n", Kind::NotText, ""}, // a list
        {"[General]\ninstallationIdKey=@Variant(\\0\\0\\0\\x7f)\n", Kind::NotText, ""},
        {"[General]\ninstallationIdKey=@ByteArray(key)\n", Kind::NotText, ""},
        {"[General]\ninstallationIdKey=line\\nbreak\n", Kind::NotText, ""}, // an escape
        {"[General]\ninstallationIdKey=\n", Kind::NotText, ""},
        {"[General]\ninstallationIdKey=\"\"\n", Kind::NotText, ""},
        {"[General]\ninstallationIdKey=tab\there\n", Kind::NotText, ""},
        {"[General]\ninstallationIdKey=bad\xFF\n", Kind::NotText, ""},
        {"installationIdKey=good\ninstallationIdKey=a, b\n", Kind::NotText, ""},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.settings);
        const KeySetting setting = KeySettingOfText(c.settings);
        EXPECT_EQ(setting.kind, c.kind);
        EXPECT_EQ(setting.text, c.text);
    }
}

// The settings folders of one test: the user's and two system folders, set
// through the environment before QSettings first looks at it.
class SettingsFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(tree.root() + "/home"));
        // A colon separates the system folders, and a comes before b in the search.
        qputenv("XDG_CONFIG_DIRS", QByteArray::fromStdString(tree.root() + "/a:" + tree.root() + "/b"));
    }
    std::string at(const std::string& path) { return tree.root() + "/" + path; }

    ScratchTree tree;
};

TEST_F(SettingsFiles, AreReadInQSettingsOrderAndAsQSettingsReadsThem)
{
    // The user's two files come first. Among the system folders, both files in an infosistema
    // subfolder come before both files directly in a and b.
    const std::vector<std::string> order = {
        "home/infosistema/infosistema.conf", "home/infosistema.conf", "a/infosistema/infosistema.conf",
        "b/infosistema/infosistema.conf",    "a/infosistema.conf",    "b/infosistema.conf",
    };
    std::vector<std::string> expected;
    for (const std::string& path : order) {
        expected.push_back(at(path));
        // The key names its own file, so the key that is returned tells which file was used.
        tree.file(path, "[General]\ninstallationIdKey=\"key of " + path + "\"\n");
    }
    EXPECT_EQ(SettingsFilePaths(), expected);

    // Each file in turn holds the key that counts; then the built-in key.
    for (const std::string& path : order) {
        // A new QSettings in each pass sees the files that are left, as a second opinion on the
        // value.
        const QSettings settings(QStringLiteral("infosistema"), QStringLiteral("infosistema"));
        const QByteArray key = InstallationIdKey();
        EXPECT_EQ(key, "key of " + QByteArray::fromStdString(path));
        EXPECT_EQ(settings.value(QStringLiteral("installationIdKey")).toByteArray(), key);
        // Removing the file that has just won lets the next one in the order win in the following
        // pass.
        ASSERT_TRUE(QFile::remove(QString::fromStdString(at(path))));
    }
    const std::string machineId = tree.root() + "/machine-id";
    tree.file("machine-id", MachineId);
    // No settings file is left after the loop, so this id comes from the built-in key.
    EXPECT_EQ(ReadInstallationId(machineId.c_str(), InstallationIdKey()), QStringLiteral("98963-22575-73016-99671"));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(at(order.front())))) << "reading wrote the setting";
}

TEST_F(SettingsFiles, AFileThatCannotBeReadSafelyIsPassedOver)
{
    // Lower in the order than the user's file, so its key comes back only if the entry made below
    // is passed over.
    tree.file("a/infosistema/infosistema.conf", "installationIdKey=the administrator's key\n");
    const std::function<void(const std::string&)> makes[] = {
        [this](const std::string& path) { tree.fifo(path); },
        [this](const std::string& path) { tree.directory(path); },
        [this](const std::string& path) {
            // A gigabyte that takes no room: only its start may be read.
            tree.file(path, "installationIdKey=a huge file's key\n");
            ASSERT_EQ(truncate(at(path).c_str(), off_t(1) << 30), 0);
        },
        [this](const std::string& path) { tree.link(path, "/dev/zero"); },
    };
    for (const auto& make : makes) {
        make("home/infosistema/infosistema.conf");
        QByteArray key;
        // Opening a FIFO for reading blocks until a writer comes, hence the time limit. The thread
        // has been joined when finishesWithin returns, so key can be read without a lock.
        ASSERT_TRUE(tree.finishesWithin(std::chrono::seconds(10), [&] { key = InstallationIdKey(); }));
        EXPECT_EQ(key, "the administrator's key");
        // One call clears a directory, the other a file, FIFO or link. The name must be free
        // again, because the next maker puts a different kind of entry there.
        QDir(QString::fromStdString(at("home/infosistema/infosistema.conf"))).removeRecursively();
        QFile::remove(QString::fromStdString(at("home/infosistema/infosistema.conf")));
    }
}

// Unlike an entry that cannot be read, a readable file whose value is no plain text ends the
// search: the result is the built-in key and not the administrator's.
TEST_F(SettingsFiles, AValueThatIsNoPlainTextGivesTheBuiltInKey)
{
    // Taken before the test writes a settings file, so this is the built-in key.
    const QByteArray builtIn = InstallationIdKey();
    tree.file("a/infosistema/infosistema.conf", "installationIdKey=the administrator's key\n");
    tree.file("home/infosistema/infosistema.conf", "installationIdKey=@Variant(\\0\\0\\0\\x7f)\n");
    EXPECT_EQ(InstallationIdKey(), builtIn);
    tree.file("home/infosistema/infosistema.conf", "installationIdKey=a, list\n");
    EXPECT_EQ(InstallationIdKey(), builtIn);
}

} // namespace
