// The Network page's proxy fields: what they take, what they say beside them, what OK stores,
// and a host name typed there carrying the weather fetch through the real proxy.
#include "SettingsDialogFixture.h"
#include "TinyProxy.h"

#include "net/ProxyAddress.h"

#include <QLabel>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using testing::HasSubstr;

class ProxySettings : public SettingsDialogTest {
protected:
    void TypeProxy(const QString& address, const QString& port) {
        Child<QCheckBox>("ProxyCheck")->setChecked(true);
        for (const auto& [name, text] :
             {std::pair("ProxyAdrEdit", address), std::pair("ProxyPortEdit", port)}) {
            auto* edit = Child<QLineEdit>(name);
            edit->clear();
            QTest::keyClicks(edit, text);
        }
    }
    QString Problem() const {
        const auto* label = Child<QLabel>("ProxyProblemLabel");
        return label->isVisibleTo(dialog_.get()) ? label->text() : QString();
    }
};

QString ProblemText(ProxyProblem problem) {
    return QString::fromStdString(ProxyProblemTexts.at(static_cast<std::size_t>(problem)));
}

// A fault shows beside the fields as it is typed; OK stores nothing and shows the Network page
// until the address can work. Without "Use proxy" nothing is checked.
TEST_F(ProxySettings, AnAddressThatCannotWorkIsNeverStored) {
    WriteFile(Folder() / "Breezel.ini", "[Proxy]\r\nUse=0\r\nAddr=10.0.0.1\r\nPort=3128\r\n");
    const std::string before = Settings();
    OpenDialog(TCustForm::NetworkPage);
    EXPECT_EQ(Problem(), "");
    const struct {
        const char* address;
        const char* port;
        ProxyProblem problem;
    } faults[] = {{"proxy_1.example.org", "3128", ProxyProblem::BadHostName},
                  {"10.0.0", "3128", ProxyProblem::BadIpv4},
                  {"::1", "3128", ProxyProblem::Ipv6WithoutBrackets},
                  {"proxy.example.org", "70000", ProxyProblem::PortOutOfRange}};
    for (const auto& fault : faults) {
        SCOPED_TRACE(fault.address);
        TypeProxy(fault.address, fault.port);
        EXPECT_EQ(Problem(), ProblemText(fault.problem));
        Child<QListWidget>("CustListBox")->setCurrentRow(TCustForm::GeneralPage);
        Child<QPushButton>("OKButton")->click();
        EXPECT_TRUE(dialog_->isVisible());
        EXPECT_EQ(Child<QListWidget>("CustListBox")->currentRow(), TCustForm::NetworkPage);
        EXPECT_EQ(Settings(), before);
    }
    Child<QCheckBox>("ProxyCheck")->setChecked(false);
    EXPECT_EQ(Problem(), "");

    TypeProxy(" [2001:db8::1] ", "8080");
    EXPECT_EQ(Problem(), "");
    Child<QPushButton>("OKButton")->click();
    EXPECT_FALSE(dialog_->isVisible());
    EXPECT_EQ(ReadSetting("Proxy", "Use", SettingsFile), "1");
    EXPECT_EQ(ReadSetting("Proxy", "Addr", SettingsFile), "[2001:db8::1]");
    EXPECT_EQ(ReadSetting("Proxy", "Port", SettingsFile), "8080");
}

// "localhost" and the proxy's port typed into the dialog: the next fetch goes through
// tinyproxy and shows the weather.
TEST_F(ProxySettings, HostNameTypedInTheDialogCarriesTheFetchThroughTheProxy) {
    const TinyProxy proxy(Folder());
    WriteServedProfile();
    TMainForm& form = CreateForm();
    ASSERT_TRUE(WaitForFetchEnd());
    EXPECT_THAT(proxy.Log(), Not(HasSubstr("27612.xml")));

    dialog_.reset(form.CreateCustForm(TCustForm::NetworkPage));
    dialog_->show();
    TypeProxy("localhost", QString::number(proxy.Port()));
    EXPECT_EQ(Problem(), "");
    Child<QPushButton>("OKButton")->click();
    EXPECT_FALSE(dialog_->isVisible());
    dialog_.reset();
    CustForm = nullptr;
    EXPECT_EQ(ReadSetting("Proxy", "Addr", SettingsFile), "localhost");

    form.Updateweatherinfo1->trigger();
    ASSERT_TRUE(WaitForFetchEnd());
    EXPECT_FALSE(StatusShown()) << LabelText("ErrorPanel").toStdString();
    EXPECT_EQ(LabelText("TempValLabel"), QString::fromUtf8("\u22124 \u00B0C"));
    EXPECT_THAT(proxy.Log(), HasSubstr("GET " + server_->BaseUrl() + "/files/27612.xml"));
}

} // namespace
