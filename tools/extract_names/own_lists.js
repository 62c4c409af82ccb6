// Name lists of our own, for name groups that the locale lists do not serve in a Latin script, and
// further men's names for the locale lists that hold too few of them. Written from general knowledge.
'use strict';

const words = (text) => text.trim().split(/\s+/);

// Two-syllable given names, as Korean and Chinese names are usually written in the Latin script.
function pairs(first, second, join, count) {
  const out = [];
  for (let i = 0; out.length < count && i < first.length * second.length; ++i) {
    const a = first[i % first.length];
    const b = second[(i * 7 + Math.floor(i / first.length)) % second.length];
    if (a === b) continue;
    out.push(join(a, b));
  }
  return out;
}

const korean_syllables_a = words('Ji Min Sung Dong Young Jae Hyun Jung Sang Seung Kwang Chul Jin Woo Tae Hee Joon Kyung Myung Hong Suk Yong Byung Hak Won');
const korean_syllables_b = words('ho sung min woo hyun jin soo chul hoon joon gu seok yong hwan il su bin kyu ik jae tae won sik man hak');
const chinese_syllables_a = words('Wei Jian Hao Jun Lei Ming Tao Yong Qiang Bin Hui Peng Gang Dong Jie Xin Zhi Guo Hai Yu Chen Long Feng Bo Kai');
const chinese_syllables_b = words('ming hua jun wei lin qiang feng long tao yu hai bin peng hui gang jie xin hong yang jian ning bo kai chao rong');

module.exports = {
  lists: {
    arabic: {
      first: words(`Mohamed Ahmed Ali Hassan Hussein Mahmoud Mustafa Omar Khaled Youssef Ibrahim Abdullah Abdel Karim Sami Tarek
        Walid Nabil Hamza Adel Amr Ayman Bilal Fares Fadi Faisal Fahad Hamad Hani Hisham Imad Issam Jamal Jamil Kamal Kareem
        Majid Marwan Mansour Nasser Nader Nour Osama Rami Rashid Riad Saad Saeed Salem Salah Samir Sherif Suleiman Talal Tamer
        Wael Yasser Younis Zaid Ziad Abdelaziz Abdelkader Abdelhak Anis Aziz Badr Bashir Djamel Driss Fawzi Ghassan Habib
        Hakim Hatem Ismail Jaber Jawad Kader Karim Lotfi Mehdi Mounir Mourad Naji Nabil Noureddine Rachid Reda Ridha Saber
        Sofiane Tawfiq Yacine Yazid Zakaria Zoubir Abbas Adnan Akram Anwar Basim Emad Haitham Hazem Jassim Khalil Louay Mazen
        Muhannad Nawaf Qasim Raed Sultan Taha Yahya Zuhair Mansoor Obaid`),
      second: words(`Al-Amri Al-Dosari Al-Ghamdi Al-Harbi Al-Otaibi Al-Qahtani Al-Shehri Al-Mutairi Al-Zahrani Al-Shammari Hassan
        Mahmoud Abdelrahman Saleh Mansour Haddad Khalil Nasser Said Farouk Hamdi Aziz Benali Bensaid Belkacem Boudiaf Brahimi
        Cherif Djebbar Hamidi Kaddour Larbi Mebarki Ouali Rahmani Saadi Tahar Zeroual Amrani Bennani Chraibi El Idrissi
        Fassi Lahlou Tazi Alaoui Berrada Naciri Ziani Ben Youssef Trabelsi Jaziri Mejri Ghanem Karam Khoury Nassar Sabbagh
        Shaker Taha Zayed Yousef Othman Obeid Qasim Jaber Badawi Darwish Fahmy Gaber Helmy Kamel Lotfy Morsi Nour Ragab
        Shawky Soliman Wahba Zaki Abdallah`),
    },
    hebrew: {
      first: words(`Avi Yossi Moshe David Eyal Itzik Ronen Amir Alon Gal Guy Idan Lior Nir Oren Omer Ofer Ran Roni Shai Shimon Tal
        Tomer Uri Yaniv Yoav Ziv Asaf Barak Dudu Eli Elad Erez Gadi Haim Ilan Itay Kobi Meir Nadav Noam Oded Raz Reuven Sagi
        Shlomo Tzahi Yair Yaron Yehuda Yigal Yuval Zohar Adi Ariel Avraham Benny Chen Dan Doron Dror Eitan Eran Gil Hagai Ido
        Liran Maor Matan Motti Nati Natan Ofir Or Pini Rafi Roee Sharon Shay Shmuel Tamir Tzvika Yaakov Yehoshua Yigael Yitzhak
        Yonatan Zvi Amit Arik Aviram Baruch Danny Efi Eldad Guy Hanan Kfir Lavi Menachem Mickey Moti Nissim Ohad Ronny Snir`),
      second: words(`Cohen Levi Mizrahi Peretz Biton Dahan Avraham Friedman Azoulay Malka Katz Amar Ohana Yosef Hadad Gabay Ben-David
        Shapira Levy Kaplan Segal Vaknin Elkayam Ben-Haim Golan Baruch Shalom Ashkenazi Carmeli Dayan Eliyahu Gilad Harel
        Kadosh Lahav Nahum Ofek Rosen Sasson Tal Weiss Zur Ben-Ami Bar Barzilay Dror Edri Gefen Hen Israeli Klein Meir Navon
        Oz Regev Shani Tamir Yaari Zohar Alon Ronen`),
    },
    japanese: {
      first: words(`Hiroshi Takashi Kenji Akira Makoto Masashi Naoki Satoshi Shinji Takeshi Tomoyuki Toshiya Yasuhiro Yoshito Yuji
        Daisuke Hideo Hideki Kazuki Kazuyoshi Koji Masahiro Masakiyo Nobuhiro Noriyuki Ryuzo Shigeru Shunsuke Taichi Tatsuya
        Tetsuya Tomokazu Tsuyoshi Wataru Yasuto Yoshikatsu Yuichi Atsushi Daiki Eiji Fumitake Go Hajime Haruki Hayato Hiroki
        Hiromi Hisashi Ichiro Isao Jun Junichi Katsumi Keiji Keisuke Ken Kenta Kiyoshi Koichi Kosuke Masaaki Masami Masato
        Masayuki Minoru Mitsuo Motohiro Naohiro Norio Osamu Ryo Ryota Sadao Seiichi Shingo Shinya Shota Shuhei Sho Susumu
        Takahiro Takayuki Takumi Takuya Taro Teruo Tomohiro Toru Toshihiro Toshio Yasuhito Yasushi Yoichi Yoshiaki Yoshinori
        Yosuke Yusuke Yutaka Akihiro Akinori Hideto Kazuhiro Keita Kohei Nobuyuki Ryuji Tadashi Takanori`),
      second: words(`Sato Suzuki Takahashi Tanaka Watanabe Ito Yamamoto Nakamura Kobayashi Kato Yoshida Yamada Sasaki Yamaguchi
        Matsumoto Inoue Kimura Hayashi Shimizu Yamazaki Mori Abe Ikeda Hashimoto Yamashita Ishikawa Nakajima Maeda Fujita Ogawa
        Goto Okada Hasegawa Murakami Kondo Ishii Saito Sakamoto Endo Aoki Fujii Nishimura Fukuda Ota Miura Okamoto Matsuda
        Nakagawa Nakano Harada Ono Tamura Takeuchi Kaneko Wada Nakayama Ishida Ueda Morita Hara Shibata Sakai Kudo Yokoyama
        Miyazaki Miyamoto Uchida Takagi Ando Taniguchi Ohno Maruyama Imai Takada Fujiwara Takeda Murata Ueno Sugiyama Masuda
        Sugawara Hirano Otsuka Chiba Kubo Matsui Iwasaki Sakurai Kinoshita Noguchi Matsuo Kikuchi Nomura Arai`),
    },
    korean: {
      first: pairs(korean_syllables_a, korean_syllables_b, (a, b) => `${a}-${b}`, 180),
      second: words(`Kim Lee Park Choi Jung Kang Cho Yoon Jang Lim Han Oh Seo Shin Kwon Hwang Ahn Song Yoo Hong Jeon Go Moon
        Yang Son Bae Baek Heo Nam Shim Noh Ha Kwak Sung Cha Joo Woo Koo Min Ryu Na Jin Ji Eom Chae Won Chun Bang Gong Hyun Ham
        Byun Yeom Yeo Choo Do So Seok Sun Sul Ma Gil Yeon Wi Pyo Myung Ki Ban Wang Geum Ok Yook In Maeng Je Mo Tak Guk`),
    },
    chinese: {
      first: pairs(chinese_syllables_a, chinese_syllables_b, (a, b) => `${a}${b}`, 200),
      second: words(`Wang Li Zhang Liu Chen Yang Huang Zhao Wu Zhou Xu Sun Ma Zhu Hu Guo He Gao Lin Luo Zheng Liang Xie Song
        Tang Han Feng Deng Cao Peng Zeng Xiao Tian Dong Yuan Pan Yu Jiang Cai Du Ye Cheng Wei Su Lu Ding Ren Shen Yao Lu Jiang
        Cui Zhong Tan Lu Wang Fan Jin Shi Liao Jia Xia Wei Fu Fang Bai Zou Meng Xiong Qin Qiu Jiang Yin Xue Yan Duan Lei Hou
        Long Shi Tao Li He Gu Mao Hao Gong Shao Wan Qian Yan Qin Wu Dai`),
    },
  },
  extra_first: {
    swedish: words(`Anders Lars Johan Magnus Fredrik Henrik Mattias Niklas Tobias Jonas Stefan Patrik Mikael Pontus Joakim Hakan
      Tomas Kennet Ola Jesper Rickard Teddy Conny Roger Sören Göran Kjell Bengt Bo Leif Ulf Torbjörn Stig Sven`),
    norwegian: words(`Ole Gunnar Tore André Steffen Bjørn Kjetil Rune Erik Jan Trond Ståle Harald Roar Frode Espen Morten Geir
      Håvard Vidar Tor Odd Arild Eirik Sigurd Kristian Kåre Terje Svein Øyvind Henning Dag Per Knut Arne Jostein Magne Egil
      Lasse Torstein Bent Pål Helge Leif Runar Sindre Vegard Torgeir Eivind Thomas Ronny Tommy Bård Jørgen Håkon Øystein
      Kenneth Stig Ivar Halvard Ketil Asbjørn Finn Gaute Tarjei Vebjørn Aksel`),
    finnish: words(`Jari Sami Mika Antti Teemu Jussi Petri Janne Jukka Marko Mikko Tuomas Toni Juha Pasi Timo Kari Ari Hannu
      Jarkko Joonas Aki Joni Jani Ville Lauri Tero Harri Vesa Heikki Pekka Markku Erkki Matti Seppo Ismo Raimo Kalle Ilkka
      Arto Esa Jouni Kimmo Mikael Niklas Otto Paavo Risto Simo Tapio Topi Urho Väinö Veli Veikko Eero Jyrki Kai Lasse Mauri
      Olli Panu Rami Reijo Sakari Tomi Tuomo Valtteri Aleksi Eetu Henri Jesse Juho Miikka Niko Oskari Perttu Riku Roope
      Sauli Tommi Jarmo Kalevi Lassi Aapo Elias Joel Pertti Rauno Ossi Raino Kauko Jaakko`),
    hungarian: words(`László István Zoltán Gábor Attila Tamás Péter Ferenc Sándor József János Tibor Csaba Imre Lajos Gyula Béla
      Miklós Krisztián Balázs Dániel Norbert Róbert Szabolcs Zsolt Ákos Levente Bence Márton Gergely`),
    latvian: words(`Andris Valdis Maris Aigars Juris Edgars Ivars Kaspars Guntis Imants Raimonds Vitalijs Aleksandrs Igors Dmitrijs
      Viktors Oskars Arturs Martins Uldis Normunds Gints Armands Kristaps Ainars`),
    greek: words(`Giorgos Dimitris Nikos Kostas Giannis Vasilis Christos Panagiotis Thanasis Stelios Michalis Manolis Yiannis
      Theodoros Angelos Petros Spyros Antonis Alexandros Stavros Lefteris Pavlos Sotiris Tasos Apostolos Grigoris Ilias
      Kyriakos Lambros Makis Markos Nektarios Pantelis Prodromos Savvas Sakis Takis Thodoris Vangelis Zisis Akis Aris
      Charalambos Demis Efstathios Fotis Gerasimos Iraklis Kleanthis Konstantinos Lazaros Loukas Marios Minas Nikolaos
      Orestis Paraskevas Periklis Rafail Stathis Stefanos Thanos Timos Traianos Xenofon Yorgos Zacharias Anestis Argyris
      Christodoulos Dionysis Evangelos Filippos Ioannis Kosmas Leonidas Miltiadis Nestoras Odysseas Platon Sokratis Vlasis`),
  },
  extra_second: {},
};
