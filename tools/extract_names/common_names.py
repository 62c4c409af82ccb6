# The most common men's names of each name list, most common first: names of men born between about
# 1960 and 1986, as a native would expect to meet them in a squad of that time. Written from general
# knowledge; weigh_names.py gives them their weights by rank. Texts are UTF-8 and are brought to the
# game's code page by the script (letters it cannot show lose their accents); an underscore joins the
# words of a name of two words.

def words(text):
    return [w.replace('_', ' ') for w in text.split()]

FIRST = {
    'nigerian': words('''Emmanuel Samuel John Daniel Sunday Victor Joseph Peter Michael Paul David Ibrahim Musa
        Chinedu Obinna Chukwuemeka Uche Ifeanyi Segun Tunde Ayodele Kelechi Celestine Julius Godwin Friday
        Benedict Augustine Abdul Yakubu'''),
    'ghanaian': words('''Kwame Kofi Kwabena Yaw Kwaku Kwesi Kojo Samuel Emmanuel Stephen Joseph Isaac Richard
        Daniel Michael Charles Godwin Eric Prince Abdul Ebenezer Augustine Alex Nana'''),
    'west_african': words('''Mamadou Moussa Ibrahima Abdoulaye Amadou Ousmane Cheikh Aliou Boubacar Souleymane
        Lamine Papa Issa Seydou Modibo Salif Didier Jean Patrick Serge Bakary Omar Alassane Mohamed Joseph'''),
    'south_african': words('''Sipho Thabo Themba Bongani Mandla Lucky Steven John David Andre Johannes Pieter
        Brian Mark Shaun Benedict Siyabonga Jabulani Sibusiso Thulani Mbulelo Tebogo Lebogang Teboho'''),
    'indian': words('''Mohammed Rahul Amit Sunil Sanjay Rajesh Vijay Anil Ravi Suresh Ajay Deepak Manoj Ashok
        Ramesh Abdul Imran Shahid Aamir Kamal'''),
    'indonesian': words('''Muhammad Agus Budi Eko Hendra Dedi Bambang Rudi Andi Yudi Ahmad Aji Bima Rahmat
        Teguh Hadi Joko Dwi Adi Ricky'''),
    'albanian': words('''Arben Altin Ardian Artan Bledar Besnik Edmond Ervin Fatmir Gentian Ilir Klodian Sokol
        Erjon Alban Adrian Arjan Dritan Genc Agim Bujar Fatos Gezim Kujtim Luan Petrit Shpetim Elvis Ervis Florian
        Adem Afrim Agron Albert Aleksander Alfred Andi Ardit Arian Armand Artur Astrit Avni Bajram Bardhyl Bashkim
        Bekim Besim Blerim Burim Dashamir Dhimiter Dorian Edison Edvin Elton Emiljano Endrit Enver Erion Ermal
        Eugen Fatbardh Fation Ferdinand Flamur Gazmend Gjergj Ismet Jetmir Klajdi Kristi Leonard Lorenc Lulzim
        Marjan Mirel Nazmi Nertil Nikolin Orges Pellumb Qemal Redi Ramiz Rexhep Sabri Saimir Shkelqim Skender
        Sulejman Taulant Tefik Valon Vangjel Vilson Xhevdet Ylli Zamir Hysen Isuf Kastriot Mentor Naim Rudi
        Spartak Fadil Hamdi Iljaz Lefter'''),
    'icelandic': words('''Jón Sigurður Guðmundur Gunnar Ólafur Einar Kristján Magnús Stefán Jóhann Björn Árni
        Helgi Arnar Bjarni Halldór Þórður Ásgeir Hermann Rúnar Eyjólfur Arnór Tryggvi Heiðar Brynjar Hannes
        Guðni Lárus Pétur Atli Sævar Þorvaldur Hlynur Ríkharður Auðun Baldur Haukur Ívar Marel Ragnar Sverrir'''),
    'scottish': words('''John David James Paul Stephen Mark Robert William Andrew Brian Alan Colin Scott Steven
        Gary Kevin Graeme Craig Derek Kenneth Iain Stuart Ian Alexander Thomas Michael Gordon Neil Douglas
        Barry Darren Allan Hugh Jamie Ross Fraser Greg Callum Grant Duncan'''),
    'irish': words('''John Michael Patrick David Paul Thomas James Sean Declan Brian Kevin Mark Stephen Niall Gary
        Anthony Martin Peter Alan Colm Noel Ciaran Damien Eamonn Liam Padraig Robert Richard Shane Keith Gerard
        Joseph Francis Barry Dermot Kieran Conor'''),
    'welsh': words('''David Gareth Mark Paul Andrew Ian Rhys Dafydd Gwyn Huw Steven John Robert Richard Christopher
        Simon Darren Jason Craig Lee Carl Dean Matthew Owain Aled Geraint Emyr Ryan Kevin Neil'''),
    'english': words('''David Paul Mark Andrew Michael John Stephen Richard Darren Lee Jason Gary Ian Christopher
        Robert Simon Neil Martin Steven Peter Craig Matthew James Anthony Kevin Carl Dean Wayne Jonathan Daniel
        Stuart Philip Nicholas Scott Russell Shaun Graham Jamie Alan Brian Colin Kenneth Keith Barry Ryan Adam'''),
    'german': words('''Thomas Michael Andreas Stefan Frank Markus Christian Jürgen Uwe Martin Jörg Ralf Oliver
        Sven Dirk Torsten Carsten Matthias Alexander Daniel Jens Holger Marco Sebastian Peter Klaus Bernd
        Thorsten Mario Tobias Florian Jan Heiko Maik René Kai Rainer Wolfgang Dieter Karsten'''),
    'french': words('''Stéphane Christophe Laurent Frédéric David Sébastien Nicolas Olivier Philippe Eric Pascal
        Thierry Patrick Franck Jérôme Cédric Julien Vincent Fabrice Didier Alain Jean Pierre Bruno Sylvain
        Grégory Mickaël Ludovic Romain Arnaud Guillaume Emmanuel Lionel Yannick Christian Gilles Xavier Fabien'''),
    'italian': words('''Marco Andrea Alessandro Luca Massimo Roberto Stefano Fabio Paolo Giuseppe Francesco Antonio
        Davide Simone Daniele Maurizio Giovanni Claudio Mauro Alberto Emanuele Matteo Fabrizio Gianluca
        Riccardo Luigi Salvatore Vincenzo Christian Mario Massimiliano Marcello Enrico Michele Federico Cristian
        Alessio Nicola Domenico Angelo Giorgio Pietro Filippo Gianluigi'''),
    'spanish': words('''José Antonio Juan Manuel Francisco David Javier Jesús Carlos Miguel Daniel Alberto Fernando
        Luis Pedro Rafael Sergio Pablo Ángel Jorge Raúl Alejandro Óscar Iván Rubén Roberto Ignacio Diego
        Enrique Joaquín Vicente Andrés Xavier Jordi Iñaki Albert Josu Aitor Gaizka Julio'''),
    'latin': words('''Juan Carlos José Luis Jorge Diego Gustavo Fernando Marcelo Pablo Javier Miguel Sergio Ricardo
        Martín Eduardo Alejandro Daniel Claudio Roberto Héctor Walter Gabriel Mario Oscar Hugo Raúl Julio
        Cristian Andrés Mauricio Ariel Sebastián Rodrigo Francisco Víctor Hernán Rubén Néstor Gerardo'''),
    'portuguese': words('''João José Paulo Pedro Rui Nuno Luís Carlos Jorge Ricardo Miguel António Manuel Hugo
        Bruno Sérgio Tiago Nélson Fernando Vítor Filipe André Mário Hélder Fábio Rodrigo Marco Daniel
        Francisco Joaquim Armando Fernando Abel Hélio Dimas'''),
    'brazilian': words('''José João Carlos Paulo Luiz Marcos Antônio Francisco Marcelo Fernando Ricardo Rodrigo
        Alexandre Fábio André Eduardo Sérgio Márcio Roberto Luciano Flávio Rafael Anderson Leandro Jorge
        Cláudio Edson Júlio Gustavo Rogério Adriano Wagner Juliano Alex Fabiano Leonardo Ronaldo Reinaldo
        Márcio Edmílson Valdir Wellington Gilberto'''),
    'dutch': words('''Peter Marco Jeroen Mark Patrick Michel Dennis Richard Erik Robert Paul Martijn Johan Ronald
        Edwin Frank Arjan Marcel Rob Sander Remco Jan Bas Hans Niels Wouter Jasper Ruud Stefan Kevin Bart Tom
        Wim Roy Danny Jeffrey Kees Gert Koen Dirk Filip Geert'''),
    'danish': words('''Jens Peter Lars Michael Henrik Thomas Søren Jan Martin Morten Jesper Anders Niels Rasmus
        Christian Kim Brian Allan Claus Bo Per Jacob Kasper Mads Steen Torben Ole Poul Jørgen Kenneth Carsten
        René Jonas Mikkel Dennis Bjarne Flemming Jakob'''),
    'swedish': words('''Anders Johan Mikael Peter Per Magnus Fredrik Stefan Daniel Andreas Patrik Thomas Jonas
        Niklas Mats Henrik Martin Marcus Tobias Mattias Jan Lars Jörgen Christian Joakim Ulf Håkan Robert Erik
        Pontus Kim Tomas Roland Glenn Björn'''),
    'norwegian': words('''Jan Per Bjørn Ole Lars Kjell Knut Arne Svein Thomas Hans Geir Tor Morten Terje Odd Erik
        Rune Trond Tore Espen Stig Frode Kristian Martin Anders Tommy Kenneth Andreas Jon Eirik Øyvind Ståle
        Ronny Vidar Roar Steinar Kjetil'''),
    'finnish': words('''Mika Timo Jari Juha Kari Markku Jukka Pasi Petri Antti Sami Janne Marko Tommi Mikko Ari
        Jani Harri Teemu Ville Jussi Hannu Pekka Matti Tero Vesa Toni Jarmo Heikki Joni Aki Jarkko Mikael'''),
    'polish': words('''Piotr Tomasz Krzysztof Paweł Marcin Michał Andrzej Grzegorz Marek Jacek Dariusz Adam
        Jarosław Robert Rafał Wojciech Łukasz Mariusz Sławomir Artur Maciej Jerzy Jan Zbigniew Jakub Kamil
        Mirosław Sebastian Radosław Bartosz Tadeusz Ryszard Waldemar Henryk Dawid'''),
    'russian': words('''Sergei Aleksandr Andrei Dmitri Aleksei Vladimir Igor Yevgeni Oleg Yuri Nikolai Viktor
        Maksim Denis Roman Vadim Mikhail Pavel Konstantin Valeri Ruslan Ivan Anton Vitali Artyom Vyacheslav
        Gennadi Ilya Anatoli Boris Valentin Vasili Kirill Stanislav Leonid Egor'''),
    'ukrainian': words('''Oleksandr Serhiy Andriy Volodymyr Mykola Yuriy Oleh Viktor Vitaliy Ivan Dmytro Vasyl
        Ihor Petro Anatoliy Vyacheslav Ruslan Maksym Artem Bohdan Roman Yevhen Valeriy Pavlo Taras Vadym Denys
        Oleksiy Mykhailo Hennadiy'''),
    'turkish': words('''Mehmet Mustafa Ahmet Ali Hüseyin Hasan İbrahim Murat Ömer Osman Yusuf İsmail Halil
        Süleyman Recep Ramazan Kemal Fatih Serkan Emre Hakan Erkan Volkan Tolga Okan Tayfun Ersin Ümit Cengiz
        Selçuk Orhan Bülent Levent Tuncay Ergün Sergen Arif Abdullah'''),
    'croatian': words('''Ivan Marko Josip Mario Tomislav Stjepan Zoran Igor Goran Dario Ante Davor Robert Krunoslav
        Željko Zlatko Dražen Damir Darko Nikola Hrvoje Boris Dinko Mladen Petar Luka Kristijan Vedran Saša
        Alen Silvio Dino Marijan Milan'''),
    'serbian': words('''Dragan Zoran Milan Nenad Goran Dejan Nikola Aleksandar Marko Saša Ivan Vladimir Miloš
        Predrag Slobodan Darko Bojan Srđan Dušan Stefan Nebojša Željko Miroslav Branko Jovan Vladan Igor Mladen
        Ljubiša Savo Dragoslav Mihajlo Perica Goran Radoslav'''),
    'macedonian': words('''Goran Dragan Zoran Aleksandar Nikola Igor Dejan Vlatko Boban Darko Sašo Toni Vančo
        Artim Nikolče Ljupčo Gjorgji Blagoja Stojan Mitko Vasil Jovan Boris Robert Velice'''),
    'greek': words('''Giorgos Dimitris Konstantinos Nikos Giannis Christos Vasilis Panagiotis Kostas Michalis
        Thanasis Stelios Sotiris Theodoros Angelos Spyros Antonis Stavros Apostolos Vangelis Manolis Pavlos
        Alexandros Grigoris Lefteris Petros Ilias Takis Zisis Traianos Savvas Kyriakos Charalambos'''),
    'czech': words('''Jan Petr Jiří Josef Pavel Martin Tomáš Jaroslav Miroslav Zdeněk Michal Karel Milan Václav
        Lukáš Jakub David Roman Radek Marek Vladimír Libor Aleš Luboš Stanislav Daniel Ondřej Vratislav
        Radoslav Ivo Patrik Pavel'''),
    'slovak': words('''Peter Martin Ján Michal Jozef Tomáš Marek Miroslav Milan Ľubomír Igor Marián Juraj Pavol
        Róbert Vladimír Roman Stanislav Dušan Ivan Radoslav Rastislav Branislav Karol Lukáš Matej Richard
        Andrej Vladimír Szilárd'''),
    'romanian': words('''Ion Gheorghe Constantin Vasile Alexandru Mihai Dan Adrian Florin Cristian Marius Daniel
        Ionuț Gabriel Andrei Cătălin Sorin Dorin Ovidiu Bogdan Costel Iulian Viorel Laurențiu Nicolae Lucian
        Cosmin Valentin Claudiu Dumitru Ilie Liviu Gică'''),
    'hungarian': words('''Zoltán László István Attila Gábor Zsolt Tamás Péter József János Sándor Ferenc Csaba
        Tibor Krisztián Balázs Norbert Róbert Imre Béla Ákos Szabolcs Miklós Lajos Gyula Dániel Ádám Károly
        Pál Antal'''),
    'latvian': words('''Andris Jānis Aleksandrs Māris Igors Sergejs Vladimirs Aivars Juris Mārtiņš Dmitrijs
        Vitālijs Kaspars Valērijs Edgars Andrejs Imants Oļegs Raimonds Viktors Artūrs Ivo Marians Vits'''),
    'japanese': words('''Hiroshi Takashi Makoto Kenji Daisuke Takuya Naoki Kazuya Satoshi Tomoyuki Yuji Masashi
        Shinji Tatsuya Atsushi Koji Hideki Yoshiaki Kazuki Akira Tsuyoshi Hiroyuki Junichi Masato Keisuke
        Ryuji Yasuhiro Toshiya Shinya Yuichi'''),
    'arabic': words('''Mohamed Ahmed Ali Mahmoud Mustafa Hassan Khaled Omar Ibrahim Youssef Abdullah Hussein Tarek
        Walid Karim Sami Hamza Nabil Adel Yasser Hamad Fahad Saad Nasser Majid Rachid Djamel Mourad Samir
        Hisham'''),
    'hebrew': words('''David Yossi Moshe Avi Eli Yaakov Itzik Shlomo Amir Ronen Alon Eyal Guy Tal Oren Haim Nir
        Yoav Ofer Shai Arik Idan Assaf Avraham Yaniv'''),
}

SECOND = {
    'nigerian': words('''Okafor Okonkwo Eze Nwosu Adeyemi Adebayo Okeke Ibrahim Mohammed Bello Abubakar Oladipo
        Ogunleye Chukwu Nwachukwu Obi Okoro Uche Ekwueme Udeze Babatunde Olawale Akinwale Ojo Adeleke Danjuma
        Yusuf Suleiman Okocha Amadi'''),
    'ghanaian': words('''Mensah Owusu Boateng Asante Osei Appiah Agyemang Addo Ofori Amoah Adjei Darko Acheampong
        Badu Quaye Nkansah Annan Tetteh Amankwah Frimpong'''),
    'west_african': words('''Diallo Traoré Diop Ndiaye Camara Keita Koné Touré Sow Cissé Sylla Coulibaly Diarra Ba
        Fall Faye Gueye Sané Kouyaté Bamba Doumbia Sangaré Konaté Dembélé Mendy'''),
    'south_african': words('''Dlamini Nkosi Ndlovu Khumalo Mokoena Mahlangu Zulu Mthembu Molefe Radebe Nel Botha
        van_der_Merwe Pretorius Smith Naidoo Mkhize Masilela Sithole Cele'''),
    'indian': words('''Singh Kumar Sharma Khan Das Patel Ali Reddy Rao Gupta Shah Nair Iyer Chatterjee Banerjee'''),
    'indonesian': words('''Saputra Wijaya Santoso Hidayat Pratama Setiawan Nugroho Gunawan Kurniawan Susanto Siregar
        Simanjuntak Lubis Harahap Sitompul'''),
    'albanian': words('''Hoxha Shehu Gjoka Leka Dervishi Kola Marku Prifti Basha Bushati Cela Dushku Gjini Hysa
        Kapllani Lala Muca Ndreu Pllumbi Rama Shkurti Tafa Xhafa Zeqiri Bogdani Tare Murati Haxhi Kastrati Krasniqi
        Berisha Gashi Morina Hasani Dragusha Rraklli Skela Vata Bellaj Mema Duro Kuqi Osmani Ibrahimi Ahmeti
        Bajrami Demiri Halili Jashari Kelmendi Lika Meta Nika Pepa Qosja Ruci Sula Topalli Vukaj'''),
    'icelandic': words('''Jónsson Sigurðsson Guðmundsson Gunnarsson Ólafsson Einarsson Kristjánsson Magnússon
        Stefánsson Jóhannsson Björnsson Árnason Helgason Bjarnason Halldórsson Þórðarson Pétursson Gíslason
        Hermannsson Arnarson Eyjólfsson Sveinsson Guðjónsson Hauksson Karlsson Þorsteinsson Sigurjónsson
        Ragnarsson Friðriksson Viðarsson Jónasson Kristinsson Ásgeirsson Gylfason Hallgrímsson Steinsson
        Baldursson Ingólfsson Valsson Tryggvason'''),
    'scottish': words('''Smith Brown Wilson Campbell Stewart Thomson Robertson Anderson MacDonald Scott Reid Murray
        Taylor Clark Ross Watson Morrison Paterson Young Mitchell Walker Fraser Miller McDonald Gray Henderson
        Hamilton Johnston Duncan Graham Ferguson Kerr Davidson Bell Cameron Kelly Martin Hunter Allan McKenzie
        Grant Simpson MacLeod Black McLean Wallace Russell Gibson Marshall Sutherland Craig Wright Burns Kennedy
        Gordon Muir McIntosh Hughes Boyle Docherty McGregor Crawford Shaw Reilly Dunn Jamieson McMillan Milne
        Ritchie Robb McKay Lindsay Baird Hay Millar Moffat Donaldson Rennie Lawson Houston McCann McAllister
        McStay McPherson Sinclair Munro Kinnear Forsyth Wardrop Drummond Buchanan Aitken McCulloch'''),
    'irish': words('''Murphy Kelly O'Sullivan Walsh Smith O'Brien Byrne Ryan O'Connor O'Neill O'Reilly Doyle McCarthy
        Gallagher O'Doherty Kennedy Lynch Murray Quinn Moore McLoughlin O'Carroll Connolly Daly O'Connell Wilson
        Dunne Brennan Burke Collins Campbell Clarke Johnston Hughes O'Farrell Fitzgerald Brown Martin Maguire
        Nolan Flynn Thompson O'Callaghan O'Donnell Duffy O'Mahony Boyle Healy O'Shea White Sweeney Hayes Kavanagh
        Power McGrath Moran Brady Stewart Casey Foley Fitzpatrick O'Leary McDonnell McMahon Donnelly Regan
        Donovan Burns Flanagan Mullan Barry Kane Robinson Cunningham Griffin Kenny Sheehan Ward Whelan Lyons Reid
        Graham Higgins Cullen Keane King Maher McKenna Bell Scott Hogan O'Keeffe Magee McNamara McDonald Moloney
        O'Rourke Buckley O'Dwyer Gillespie McCartney Taggart Lennon Mulryne McVeigh Hamill'''),
    'welsh': words('''Jones Williams Davies Evans Thomas Roberts Hughes Lewis Morgan Griffiths Edwards Owen Price
        Jenkins Phillips James Rees Morris Hopkins Powell Lloyd Pugh Parry Bowen Howells Vaughan Pritchard
        Llewellyn Watkins Harris Richards Johnson Smith Walters Probert Rowlands Bevan Prosser Gwynne Meredith
        Ellis Humphreys Pritchard Morgans Jeffreys Hopkin Beynon Cadwallader Protheroe Rogers Wynne Hale Savage
        Speed Symons Blake Melville Coleman Taylor Young Collins Clarke Hall Baker Wood Turner Green Harrison'''),
    'german': words('''Müller Schmidt Schneider Fischer Weber Meyer Wagner Becker Schulz Hoffmann Schäfer Koch
        Bauer Richter Klein Wolf Schröder Neumann Schwarz Zimmermann Braun Krüger Hofmann Hartmann Lange
        Schmitt Werner Schmitz Krause Meier Lehmann Schmid Schulze Maier Köhler Herrmann König Walter Mayer
        Huber Kaiser Fuchs Peters Lang Scholz Möller Weiß Jung Hahn Schubert'''),
    'french': words('''Martin Bernard Dubois Thomas Robert Richard Petit Durand Leroy Moreau Simon Laurent Lefebvre
        Michel Garcia David Bertrand Roux Vincent Fournier Morel Girard André Lefèvre Mercier Dupont Lambert
        Bonnet François Martinez Legrand Garnier Faure Rousseau Blanc Guérin Muller Henry Roussel Nicolas'''),
    'italian': words('''Rossi Russo Ferrari Esposito Bianchi Romano Colombo Ricci Marino Greco Bruno Gallo Conti
        De_Luca Mancini Costa Giordano Rizzo Lombardi Moretti Barbieri Fontana Santoro Mariani Rinaldi Caruso
        Ferrara Galli Martini Leone Longo Gentile Martinelli Vitale Lombardo Serra Coppola De_Santis D'Angelo
        Marchetti'''),
    'spanish': words('''García Fernández González Rodríguez López Martínez Sánchez Pérez Gómez Martín Jiménez Ruiz
        Hernández Díaz Moreno Álvarez Muñoz Romero Alonso Gutiérrez Navarro Torres Domínguez Vázquez Ramos Gil
        Ramírez Serrano Blanco Suárez Molina Morales Ortega Delgado Castro Ortiz Rubio Marín Sanz Iglesias'''),
    'latin': words('''González Rodríguez Gómez Fernández López Díaz Martínez Pérez García Sánchez Romero Sosa
        Torres Álvarez Ruiz Ramírez Flores Benítez Acosta Medina Herrera Suárez Aguirre Giménez Gutiérrez Silva
        Morales Castro Rojas Vargas Ortiz Núñez Cabrera Ríos Méndez Hernández Cruz Moreno Muñoz Reyes'''),
    'portuguese': words('''Silva Santos Ferreira Pereira Oliveira Costa Rodrigues Martins Jesus Sousa Fernandes
        Gonçalves Gomes Lopes Marques Alves Almeida Ribeiro Pinto Carvalho Teixeira Moreira Correia Mendes
        Nunes Soares Vieira Monteiro Cardoso Rocha Neves Coelho Cruz Cunha Pires Ramos'''),
    'brazilian': words('''Silva Santos Oliveira Souza Lima Pereira Ferreira Costa Rodrigues Almeida Nascimento
        Alves Carvalho Araújo Ribeiro Gomes Martins Barbosa Rocha Sousa Dias Teixeira Fernandes Moreira Cardoso
        Melo Cavalcanti Mendes Correia Freitas Batista Pinto Castro Andrade Vieira Ramos'''),
    'dutch': words('''de_Jong Jansen de_Vries van_den_Berg van_Dijk Bakker Janssen Visser Smit Meijer de_Boer
        Mulder de_Groot Bos Vos Peters Hendriks van_Leeuwen Dekker Brouwer de_Wit Dijkstra Smits de_Graaf
        van_der_Meer van_der_Linden Kok Jacobs de_Haan Vermeulen van_den_Heuvel van_der_Veen van_den_Broek
        de_Bruijn Schouten Peeters Maes Claes Willems Mertens Goossens Wouters'''),
    'danish': words('''Jensen Nielsen Hansen Pedersen Andersen Christensen Larsen Sørensen Rasmussen Jørgensen
        Petersen Madsen Kristensen Olsen Thomsen Christiansen Poulsen Johansen Møller Mortensen Knudsen
        Jakobsen Jacobsen Mikkelsen Olesen Frederiksen Laursen Henriksen Lund Schmidt'''),
    'norwegian': words('''Hansen Johansen Olsen Larsen Andersen Pedersen Nilsen Kristiansen Jensen Karlsen Johnsen
        Pettersen Eriksen Berg Haugen Hagen Johannessen Andreassen Jacobsen Dahl Jørgensen Halvorsen Henriksen
        Lund Sørensen Jakobsen Moen Gundersen Iversen Strand Solberg Svendsen Martinsen Paulsen'''),
    'swedish': words('''Johansson Andersson Karlsson Nilsson Eriksson Larsson Olsson Persson Svensson Gustafsson
        Pettersson Jonsson Jansson Hansson Bengtsson Jönsson Lindberg Jakobsson Magnusson Olofsson Lindström
        Lindqvist Lindgren Axelsson Berg Bergström Lundberg Lind Lundgren Lundqvist Mattsson Berglund
        Fredriksson Sandberg Henriksson'''),
    'finnish': words('''Korhonen Virtanen Mäkinen Nieminen Mäkelä Hämäläinen Laine Heikkinen Koskinen Järvinen
        Lehtonen Lehtinen Saarinen Salminen Heinonen Niemi Heikkilä Kinnunen Salonen Turunen Salo Laitinen
        Tuominen Rantanen Karjalainen Jokinen Mattila Savolainen Lahtinen Ahonen'''),
    'polish': words('''Nowak Kowalski Wiśniewski Wójcik Kowalczyk Kamiński Lewandowski Zieliński Szymański Woźniak
        Dąbrowski Kozłowski Jankowski Mazur Wojciechowski Kwiatkowski Krawczyk Kaczmarek Piotrowski Grabowski
        Zając Pawłowski Michalski Król Wieczorek Jabłoński Wróbel Nowakowski Majewski Olszewski'''),
    'russian': words('''Ivanov Smirnov Kuznetsov Popov Vasilyev Petrov Sokolov Mikhailov Novikov Fyodorov Morozov
        Volkov Alekseyev Lebedev Semyonov Yegorov Pavlov Kozlov Stepanov Nikolayev Orlov Andreyev Makarov
        Nikitin Zakharov Zaitsev Solovyov Borisov Yakovlev Grigoryev Romanov Vorobyov Sergeyev Frolov'''),
    'ukrainian': words('''Melnyk Shevchenko Kovalenko Bondarenko Boyko Tkachenko Kravchenko Kovalchuk Koval Oliynyk
        Shevchuk Polishchuk Bondar Tkachuk Marchenko Moroz Lysenko Rudenko Savchenko Petrenko Klymenko
        Pavlenko Kravchuk Kuzmenko Ponomarenko Savchuk Vasylenko Levchenko Kharchenko Karpenko'''),
    'turkish': words('''Yılmaz Kaya Demir Şahin Çelik Yıldız Yıldırım Öztürk Aydın Özdemir Arslan Doğan Kılıç
        Aslan Çetin Kara Koç Kurt Özkan Şimşek Polat Korkmaz Özcan Erdoğan Akın Güneş Aksoy Keskin Uçar Tekin'''),
    'croatian': words('''Horvat Kovačević Babić Marić Jurić Novak Kovačić Knežević Vuković Marković Petrović Matić
        Tomić Pavlović Kovač Božić Blažević Grgić Pavić Radić Perić Filipović Šarić Lovrić Vidović Perković
        Popović Bošnjak Jukić Barišić'''),
    'serbian': words('''Jovanović Petrović Nikolić Marković Đorđević Stojanović Ilić Stanković Pavlović Milošević
        Popović Đukić Kostić Tomić Lazić Živković Mitrović Ristić Savić Kovačević Obradović Milenković
        Stevanović Todorović Vasić Radovanović Simić Marić Lukić Filipović'''),
    'macedonian': words('''Stojanovski Nikolovski Petrovski Jovanovski Trajkovski Dimitrovski Georgievski Ristovski
        Stefanovski Angelovski Mitrevski Kostovski Pavlovski Iliev Popovski Naumovski Sazdovski Todorovski
        Velkovski Mladenovski'''),
    'greek': words('''Papadopoulos Papadakis Georgiou Oikonomou Papageorgiou Vlachos Pappas Dimitriou Nikolaidis
        Georgiadis Konstantinidis Karagiannis Ioannou Athanasiou Papanikolaou Makris Christodoulou Antoniou
        Vasileiou Alexiou Panagiotopoulos Michailidis Papadimitriou Triantafyllou Angelopoulos Nikolaou
        Kyriakidis Theodorou Stavrou Petridis'''),
    'czech': words('''Novák Svoboda Novotný Dvořák Černý Procházka Kučera Veselý Horák Němec Pokorný Marek Pospíšil
        Hájek Jelínek Král Růžička Beneš Fiala Sedláček Doležal Zeman Kolář Navrátil Čermák Vaněk Urban Blažek
        Kříž Kovář'''),
    'slovak': words('''Horváth Kováč Varga Tóth Nagy Baláž Szabó Molnár Balog Lukáč Novák Kollár Németh Polák
        Oravec Hudák Kmeť Gajdoš Mráz Šimko Hrušovský Marek Kováčik Sloboda Urban'''),
    'romanian': words('''Popescu Ionescu Popa Pop Radu Dumitru Stan Stoica Gheorghe Matei Ciobanu Constantin Rusu
        Mihai Munteanu Marin Dinu Florea Lungu Moldovan Ene Nistor Tudor Cristea Georgescu Barbu Dobre Toma
        Ilie Preda'''),
    'japanese': words('''Sato Suzuki Takahashi Tanaka Watanabe Ito Yamamoto Nakamura Kobayashi Kato Yoshida Yamada
        Sasaki Yamaguchi Matsumoto Inoue Kimura Hayashi Shimizu Yamazaki Mori Abe Ikeda Hashimoto Yamashita
        Ishikawa Nakajima Maeda Fujita Ogawa'''),
    'vietnamese': words('''Nguyen Tran Le Pham Hoang Phan Vu Dang Bui Do Ho Ngo Duong Ly'''),
    'korean': words('''Kim Lee Park Choi Jung Kang Cho Yoon Jang Lim Han Oh Seo Shin Kwon Hwang Ahn Song Yoo Hong
        Jeon Ko Moon Yang Son'''),
    'chinese': words('''Wang Li Zhang Liu Chen Yang Huang Zhao Wu Zhou Xu Sun Ma Zhu Hu Guo He Gao Lin Luo'''),
    'arabic': words('''Hassan Ali Mohamed Ahmed Ibrahim Mahmoud Abdallah Saleh Khalil Mansour Said Nasser Hamdi
        Al-Ghamdi Al-Otaibi Al-Qahtani Al-Dosari Al-Harbi Benali Trabelsi'''),
    'hebrew': words('''Cohen Levi Mizrahi Peretz Biton Dahan Avraham Friedman Malka Azoulay Katz Yosef David Amar
        Ohayon Hadad Gabay Ben_David Edri Shapira'''),
    'latvian': words('''Bērziņš Kalniņš Ozoliņš Jansons Ozols Liepiņš Krūmiņš Balodis Eglītis Zariņš Pētersons
        Vītols Kļaviņš Kārkliņš Vanags Lapiņš Ivanovs Petrovs Kuzņecovs Smirnovs'''),
}


# Single football names, as Brazilian players are often known (the common names of the list): nicknames
# and diminutives of the time, most common first.
COMMON = {
    'brazilian': words('''Paulinho Juninho Marquinhos Carlinhos Fabinho Ricardinho Toninho Serginho Marcelinho Luizinho
        Robertinho Joãozinho Edu Dudu Léo Beto Nenê Zé_Carlos Zé_Maria Zé_Luís Zé_Antônio Baiano Mineiro Paulista
        Gaúcho Goiano Capixaba Alemão Índio Magrão Rodrigão Fernandão Tuca Tico Dinho Nildo Pita Gil Tiãozinho
        Washington Cléber Gilmar Válber Jorginho Claudinho Betinho Chiquinho Nei'''),
}
