#include <gtest/gtest.h>

#include <string>

#include "rendu.h"
#include "trace.h"

namespace {

TEST(Page, DataHidesEveryLessThanFromTheHtmlParser)
{
    // Any "<" in the data's strings could open "</script" or "<!--" there.
    Origine o;
    o.forme = "</script><!--";
    o.tirage = "a <b> c";
    const std::string page = html({{o, tracer('r', {3, 1, 2})}});
    const std::string debut = "<script type=\"application/json\" id=\"donnees\">";
    const size_t d = page.find(debut) + debut.size();
    // Cuts at the first closing tag after the opening one; an unescaped forme would end the block
    // early.
    const std::string donnees = page.substr(d, page.find("</script>", d) - d);
    EXPECT_EQ(donnees.find('<'), std::string::npos) << donnees;
    EXPECT_NE(donnees.find(R"("shape":"\u003c/script>\u003c!--")"), std::string::npos) << donnees;
    EXPECT_NE(donnees.find(R"("values":"a \u003cb> c")"), std::string::npos) << donnees;
}

} // namespace
