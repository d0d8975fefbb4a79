#include "platform/file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

namespace scenario {
namespace {

namespace fs = std::filesystem;

class CartellaTemporanea : public ::testing::Test {
protected:
    void SetUp() override {
        char modello[] = "/tmp/file_test.XXXXXX";
        dir_ = mkdtemp(modello);
    }
    void TearDown() override {
        fs::permissions(dir_, fs::perms::owner_all);
        fs::remove_all(dir_);
    }
    size_t voci_nella_cartella() const {
        return static_cast<size_t>(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()));
    }
    fs::path dir_;
};

TEST_F(CartellaTemporanea, LongerOldFileIsReplacedWhole) {
    auto f = dir_ / "a b - c.txt";
    sostituisci_file(f, std::string(5000, 'x'));
    sostituisci_file(f, "corto");
    EXPECT_EQ(leggi_file(f), "corto");
    EXPECT_EQ(voci_nella_cartella(), 1u);
}

TEST_F(CartellaTemporanea, ReadOnlyFolderFailsWithTheFileNameAndLeavesNothing) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
    try {
        sostituisci_file(dir_ / "x.dat", "abc");
        FAIL() << "no error";
    } catch (const ErroreFile& e) {
        EXPECT_NE(std::string(e.what()).find("x.dat"), std::string::npos);
    }
    EXPECT_EQ(voci_nella_cartella(), 0u);
}

TEST_F(CartellaTemporanea, ExistenceAndDeletion) {
    auto f = dir_ / "f";
    EXPECT_FALSE(file_esiste(f));
    elimina_se_esiste(f);  // nothing there: no error
    sostituisci_file(f, "");
    EXPECT_TRUE(file_esiste(f));
    EXPECT_FALSE(file_esiste(dir_));  // a folder is not an ordinary file
    elimina_se_esiste(f);
    EXPECT_FALSE(file_esiste(f));
    EXPECT_THROW(leggi_file(f), ErroreFile);
}

}  // namespace
}  // namespace scenario
