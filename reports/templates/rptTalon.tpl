# The apparatus repair talon (17): two copies on a landscape sheet, the first with the
# accessories accepted and the storage warning, the second with the works done, the parts
# installed and the client's confirmation. Places in twips.
Page rptTalon Width=16470 Height=11910 Orientation=2 Caption="Лист 1" Tag="1" ScaleMode=1
Defaults FontName="Liberation Sans" FontSize=9.75
Image imLogo(0) Left=405 Top=45 Width=1095 Height=1050
Label lbOrgan(0) Left=1560 Top=75 Width=6555 Height=315 Caption="Сервисный центр" FontSize=12 FontBold=True Alignment=1
TextBox txPhones(0) Left=1560 Top=450 Width=6555 Height=315 Text=" " FontSize=12 FontBold=True Alignment=1
Label lbAdress(0) Left=1560 Top=810 Width=6555 Height=315 Caption=" " FontSize=12 FontBold=True Alignment=1
Image imLogo(1) Left=8370 Top=45 Width=1095 Height=1050
Label lbOrgan(1) Left=9540 Top=90 Width=6555 Height=315 Caption="Сервисный центр" FontSize=12 FontBold=True Alignment=1
TextBox txPhones(1) Left=9540 Top=450 Width=6555 Height=315 Text=" " FontSize=12 FontBold=True Alignment=1
Label lbAdress(1) Left=9540 Top=810 Width=6555 Height=315 Caption=" " FontSize=12 FontBold=True Alignment=1
Label lbReport(9) Left=480 Top=1200 Width=4770 Height=375 Caption="Накладная на принятие в ремонт №" FontSize=12 FontBold=True
Label lbReport(1) Left=5160 Top=1200 Width=840 Height=375 Caption=" " FontSize=12 FontBold=True
Label lbReport(2) Left=6000 Top=1200 Width=600 Height=375 Caption="от" FontSize=12 FontBold=True
Label lbReport(3) Left=6600 Top=1200 Width=1500 Height=375 Caption=" " FontSize=12 FontBold=True
Label lbReport(0) Left=495 Top=1680 Width=3120 Height=330 Caption="Штрих - код" FontSize=12 FontBold=True
Label lbReport(32) Left=495 Top=2025 Width=3120 Height=285 Caption=" "
Label lbReport(19) Left=8520 Top=1245 Width=4770 Height=375 Caption="Накладная на принятие в ремонт №" FontSize=12 FontBold=True
Label lbReport(18) Left=13200 Top=1245 Width=840 Height=375 Caption=" " FontSize=12 FontBold=True
Label lbReport(17) Left=14040 Top=1245 Width=600 Height=375 Caption="от" FontSize=12 FontBold=True
Label lbReport(14) Left=14640 Top=1245 Width=1500 Height=375 Caption=" " FontSize=12 FontBold=True
Label lbReport(27) Left=8505 Top=1680 Width=3120 Height=330 Caption="Штрих - код" FontSize=12 FontBold=True
Label lbReport(33) Left=8505 Top=2025 Width=3120 Height=285 Caption=" "
Label lbReport(8) Left=480 Top=2310 Width=1725 Height=345 Caption="Производитель" BorderStyle=1
Label lbData2(4) Left=2190 Top=2310 Width=5925 Height=345 Caption=" " BorderStyle=1
Label lbReport(11) Left=480 Top=2655 Width=1725 Height=345 Caption="Тип" BorderStyle=1
Label lbData2(5) Left=2190 Top=2655 Width=5925 Height=345 Caption=" " BorderStyle=1
Label lbReport(10) Left=480 Top=3000 Width=1725 Height=345 Caption="Аппарат" BorderStyle=1
Label lbData2(0) Left=2190 Top=3000 Width=5925 Height=345 Caption=" " BorderStyle=1
Label lbReport(4) Left=480 Top=3345 Width=1725 Height=450 Caption="Владелец" BorderStyle=1
Label lbData2(1) Left=2190 Top=3345 Width=5925 Height=450 Caption=" " BorderStyle=1
Label lbReport(6) Left=480 Top=3780 Width=1725 Height=345 Caption="Телефон" BorderStyle=1
Label lbData2(2) Left=2190 Top=3780 Width=5925 Height=345 Caption=" " BorderStyle=1
Label lbReport(7) Left=480 Top=4125 Width=1725 Height=450 Caption="Адрес" BorderStyle=1
Label lbData2(3) Left=2190 Top=4125 Width=5925 Height=450 Caption=" " BorderStyle=1
Label lbReport(22) Left=8520 Top=2310 Width=1680 Height=345 Caption="Производитель" BorderStyle=1
Label lbData2(11) Left=10185 Top=2310 Width=5970 Height=345 Caption=" " BorderStyle=1
Label lbReport(21) Left=8520 Top=2655 Width=1680 Height=345 Caption="Тип" BorderStyle=1
Label lbData2(10) Left=10185 Top=2655 Width=5970 Height=345 Caption=" " BorderStyle=1
Label lbReport(26) Left=8520 Top=3000 Width=1680 Height=345 Caption="Аппарат" BorderStyle=1
Label lbData2(15) Left=10185 Top=3000 Width=5970 Height=345 Caption=" " BorderStyle=1
Label lbReport(25) Left=8520 Top=3345 Width=1680 Height=450 Caption="Владелец" BorderStyle=1
Label lbData2(14) Left=10185 Top=3345 Width=5970 Height=450 Caption=" " BorderStyle=1
Label lbReport(24) Left=8520 Top=3780 Width=1680 Height=345 Caption="Телефон" BorderStyle=1
Label lbData2(13) Left=10185 Top=3780 Width=5970 Height=345 Caption=" " BorderStyle=1
Label lbReport(23) Left=8520 Top=4125 Width=1680 Height=450 Caption="Адрес" BorderStyle=1
Label lbData2(12) Left=10185 Top=4125 Width=5970 Height=450 Caption=" " BorderStyle=1
Label lbData3(0) Left=435 Top=4620 Width=3120 Height=360 Caption="Описание неисправности" FontBold=True
Label lbData3(1) Left=435 Top=4980 Width=7650 Height=960 Caption=" " BorderStyle=1
Label lbData3(5) Left=8520 Top=4620 Width=3120 Height=360 Caption="Описание неисправности" FontBold=True
Label lbData3(4) Left=8520 Top=4980 Width=7620 Height=960 Caption=" " BorderStyle=1
Label lbData3(2) Left=450 Top=5940 Width=7650 Height=360 Caption="Принятые с аппаратом аксессуары" FontBold=True Alignment=2
Label lbReport(13) Left=435 Top=6270 Width=2370 Height=360 Caption="Аксессуар" BorderStyle=1 Alignment=2
Label lbData2(8) Left=2790 Top=6270 Width=525 Height=360 Caption="Кол" BorderStyle=1 Alignment=2
Label lbData2(9) Left=3300 Top=6270 Width=4755 Height=360 Caption="Примечание" BorderStyle=1 Alignment=2
Label lbAccess1(0) Left=435 Top=6615 Width=2370 Height=360 Caption=" " BorderStyle=1 FontSize=8.25
Label lbAccess2(0) Left=2790 Top=6615 Width=525 Height=360 Caption=" " BorderStyle=1 FontSize=8.25 Alignment=2
Label lbAccess3(0) Left=3300 Top=6615 Width=4755 Height=360 Caption=" " BorderStyle=1 FontSize=8.25
Label lbRem(0) Left=360 Top=8550 Width=7665 Height=1320 Caption=" " FontSize=8.25
Label lbReport(12) Left=270 Top=10485 Width=1770 Height=360 Caption="В ремонт принял" Alignment=1
Label lbReport(29) Left=3825 Top=10530 Width=4230 Height=360 Caption=" "
Label lbData3(3) Left=8520 Top=6030 Width=3360 Height=360 Caption="Результат выполненной работы" FontBold=True
Label lbData3(6) Left=8505 Top=6660 Width=7560 Height=360 Caption="Проведенные работы" FontBold=True
Label lbReport(20) Left=8520 Top=6900 Width=480 Height=360 Caption="№" BorderStyle=1 Alignment=2
Label lbData2(6) Left=8985 Top=6900 Width=7110 Height=360 Caption="Название" BorderStyle=1 Alignment=2
Label lbWork1(0) Left=8520 Top=7245 Width=480 Height=255 Caption="1" BorderStyle=1 FontSize=8.25 Alignment=2
Label lbWork2(0) Left=8985 Top=7245 Width=7110 Height=255 Caption=" " BorderStyle=1 FontSize=8.25
Label lbData3(7) Left=8520 Top=8640 Width=7560 Height=360 Caption="Установленные комплектующие" FontBold=True
Label lbGoods1(0) Left=8520 Top=8940 Width=480 Height=255 Caption="1" BorderStyle=1 FontSize=8.25 Alignment=2
Label lbGoods2(0) Left=8985 Top=8940 Width=6525 Height=255 Caption=" " BorderStyle=1 FontSize=8.25
Label lbGoods3(0) Left=15495 Top=8940 Width=615 Height=255 Caption=" " BorderStyle=1 FontSize=8.25 Alignment=2
Label lbReport(31) Left=8325 Top=10530 Width=2700 Height=360 Caption="В ремонт принял" FontSize=9 Alignment=1
Label lbReport(30) Left=11070 Top=10530 Width=1300 Height=360 Caption=" " FontSize=8.25
Label lbReport(15) Left=12375 Top=10530 Width=2400 Height=360 Caption="Исполнитель" FontSize=9 Alignment=1
Label lbReport(16) Left=14850 Top=10530 Width=1300 Height=360 Caption=" " FontSize=8.25
Label lbData2(29) Left=8505 Top=10890 Width=7650 Height=300 Caption="Претензий к комплектности и работам не имею.Замененные детали получил" FontSize=8.25
Shape shBC(0) Left=495 Top=1680 Width=15 Height=15 Visible=False
Frame fmFooter Left=135 Top=11025 Width=7935 Height=435
  Label lbFooterF(0) Left=0 Top=120 Width=3435 Height=315 Caption=" " FontSize=8.25
  Label lbFooterF(1) Left=4600 Top=120 Width=3195 Height=315 Caption=" " FontSize=8.25 Alignment=1
End
TextBox txHeader Left=360 Top=8550 Width=7665 Height=1320 Text=" " Visible=False
