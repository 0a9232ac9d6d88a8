#pragma once
// Address lists for the list benchmarks: the rows a spreadsheet saves (a
// header, CR LF, quotes where a cell holds a comma), in UTF-8 or turned into
// CP932 as a Japanese spreadsheet writes them.
#include <iconv.h>

#include <cstddef>
#include <string>

namespace bench {

inline std::string Rows(std::size_t count)
{
    static const char* const kPrefectures[] = {"東京都", "大阪府", "北海道", "福岡県", "宮城県"};
    static const char* const kCities[] = {"千代田区千代田", "大阪市北区梅田", "札幌市中央区北一条西",
                                          "福岡市博多区博多駅前", "仙台市青葉区一番町"};
    static const char* const kNames[] = {"山田 太郎", "鈴木 花子", "佐藤 一郎", "高橋 美咲", "田中 健"};
    std::string text = "郵便番号,住所1,住所2,会社名,部署,氏名,敬称\r\n";
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t k = i % 5;
        text += std::to_string(100 + i % 900) + "-" + std::to_string(1000 + i % 9000) + ",";
        text += std::string(kPrefectures[k]) + kCities[k] + std::to_string(i % 9 + 1) + "-" +
                std::to_string(i % 30 + 1) + "-" + std::to_string(i % 7 + 1) + ",";
        text += i % 3 == 0 ? "\"コーポ青葉, " + std::to_string(i % 400 + 100) + "号室\"," : ",";
        text += i % 4 == 0 ? "株式会社見本" + std::to_string(i % 50) + ",営業部," : ",,";
        text += std::string(kNames[k]) + "," + (i % 4 == 0 ? "御中" : "様") + "\r\n";
    }
    return text;
}

// Empty when iconv cannot convert.
inline std::string ToCp932(std::string utf8)
{
    const iconv_t cd = iconv_open("CP932", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return {};
    std::string out(utf8.size(), '\0');
    char* in = utf8.data();
    std::size_t inLeft = utf8.size();
    char* to = out.data();
    std::size_t outLeft = out.size();
    const std::size_t result = iconv(cd, &in, &inLeft, &to, &outLeft);
    iconv_close(cd);
    if (result == static_cast<std::size_t>(-1))
        return {};
    out.resize(out.size() - outLeft);
    return out;
}

}  // namespace bench
