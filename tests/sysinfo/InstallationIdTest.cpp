// The installation id: its form, its value for a known machine id and key,
// files that hold no machine id, and the setting that can replace the key.

#include "platform/linux/InstallationId.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace platform::linux_backend;

namespace {

const std::string MachineId = "4c4f92e3b1a0477f9a6c2d8e5b7f1029";
const QByteArray TestKey = "a key of the tests";

class InstallationId : public ::testing::Test {
protected:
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
    for (std::size_t start = 0; start + length <= machineId.size(); ++start)
        if (id.contains(QString::fromStdString(machineId.substr(start, length))))
            return true;
    return false;
}

TEST_F(InstallationId, IsAKeyedHashOfTheMachineIdInFourGroupsOfFiveDigits)
{
    const std::string path = write("machine-id", QByteArray::fromStdString(MachineId) + "\n");
    const auto id = ReadInstallationId(path.c_str(), TestKey);
    ASSERT_TRUE(id);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{5}-\\d{5}-\\d{5}-\\d{5}$")).match(*id).hasMatch());
    // HMAC-SHA256 as any other implementation computes it: the id stays the
    // same from run to run and from version to version.
    EXPECT_EQ(*id, QStringLiteral("72556-93602-76974-05203"));
    EXPECT_FALSE(sharesARun(*id, MachineId, 4));

    EXPECT_EQ(ReadInstallationId(path.c_str(), "another key"), QStringLiteral("60892-00444-48471-83043"));
    EXPECT_EQ(InstallationIdFor(MachineId, TestKey), *id);
}

TEST_F(InstallationId, NeedsAValidMachineId)
{
    struct Case {
        const char* what;
        QByteArray contents;
        bool valid;
    };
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

TEST_F(InstallationId, TheKeyComesFromTheSettingWhenOneIsWritten)
{
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, directory.path());
    const std::string path = write("machine-id", QByteArray::fromStdString(MachineId));

    EXPECT_EQ(ReadInstallationId(path.c_str(), InstallationIdKey()), QStringLiteral("98963-22575-73016-99671"));
    EXPECT_FALSE(QFile::exists(directory.filePath("infosistema/infosistema.conf"))) << "reading wrote the setting";

    ASSERT_TRUE(QDir(directory.path()).mkpath("infosistema"));
    write("infosistema/infosistema.conf", "[General]\ninstallationIdKey=a key of the tests\n");
    EXPECT_EQ(InstallationIdKey(), TestKey);
}

} // namespace
