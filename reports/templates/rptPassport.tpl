# The standard cartridge passport (1): the centre's requisites, the card, the last ten
# stages of its life, the forecast, the memo to the user and the works chart by month.
# Places in twips.
Page rptPassport Width=11910 Height=16470 Orientation=1 Caption="Лист 1" Tag="1" ScaleMode=1
Defaults FontName="Liberation Sans" FontSize=9.75
Image imLogo Left=720 Top=630 Width=1095 Height=1050
Label lbHeader Left=1890 Top=630 Width=9090 Height=1050 Caption="Организация" FontSize=12 FontBold=True
TextBox txHeader Left=1890 Top=630 Width=9090 Height=1050 Text=" " Visible=False
Label lbReport(3) Left=720 Top=1980 Width=4545 Height=495 Caption="Паспорт к картриджу " FontSize=18
Label lbReport(5) Left=5445 Top=1620 Width=3330 Height=225 Caption="Штрих - код" Alignment=2 FontSize=8.25
Label lbReport(0) Left=5445 Top=1845 Width=3330 Height=450 Caption=" " FontSize=18 Alignment=2
Shape shBC(0) Left=8775 Top=1845 Width=15 Height=15 Visible=False
Label lbReport(4) Left=720 Top=2835 Width=2520 Height=315 Caption="Тип картриджа" FontSize=12
Label lbReport(6) Left=3375 Top=2835 Width=5625 Height=315 Caption=" " FontSize=12
Label lbReport(17) Left=9045 Top=2880 Width=1035 Height=315 Caption="Ресурс" FontSize=12
Label lbReport(14) Left=10125 Top=2835 Width=810 Height=315 Caption=" " FontSize=12 Alignment=2
Label lbReport(7) Left=720 Top=3240 Width=2565 Height=315 Caption="Владелец картриджа" FontSize=12
Label lbReport(8) Left=3375 Top=3240 Width=7605 Height=315 Caption=" " FontSize=12
Label lbReport(15) Left=720 Top=3825 Width=465 Height=375 Caption="#" BorderStyle=1 Alignment=2 FontSize=12 FontBold=True
Label lbReport(9) Left=1170 Top=3825 Width=2250 Height=375 Caption="Тип цикла" BorderStyle=1 Alignment=2 FontSize=12 FontBold=True
Label lbReport(10) Left=3405 Top=3825 Width=1800 Height=375 Caption="Дата" BorderStyle=1 Alignment=2 FontSize=12 FontBold=True
Label lbReport(11) Left=5190 Top=3825 Width=1935 Height=375 Caption="Примечание" BorderStyle=1 Alignment=2 FontSize=12 FontBold=True
Label lbReport(12) Left=7110 Top=3825 Width=2625 Height=375 Caption="Исполнитель" BorderStyle=1 Alignment=2 FontSize=12 FontBold=True
Label lbReport(16) Left=9720 Top=3825 Width=1275 Height=375 Caption="Подпись" BorderStyle=1 Alignment=2 FontSize=12 FontBold=True
Label lbData1(0) Left=720 Top=4185 Width=465 Height=360 Caption=" " BorderStyle=1 Alignment=2
Label lbData2(0) Left=1170 Top=4185 Width=2250 Height=360 Caption=" " BorderStyle=1
Label lbData3(0) Left=3405 Top=4185 Width=1800 Height=360 Caption=" " BorderStyle=1 Alignment=2
Label lbData4(0) Left=5190 Top=4185 Width=1935 Height=360 Caption=" " BorderStyle=1 Alignment=2
Label lbData5(0) Left=7110 Top=4185 Width=2625 Height=360 Caption=" " BorderStyle=1
Label lbData6(0) Left=9720 Top=4185 Width=1275 Height=360 Caption=" " BorderStyle=1
Label lbReport(1) Left=720 Top=4680 Width=10755 Height=360 Caption=" " FontBold=True
Label lbReport(13) Left=720 Top=4920 Width=10755 Height=360 Caption="Памятка пользователю" FontSize=12 FontBold=True
Label lbFooter Left=720 Top=5310 Width=10260 Height=5415 Caption=" "
Frame fgrWork Left=540 Top=13230 Width=10545 Height=1185 Caption="Диаграмма" Visible=False
End
Line lnDgr(0) X1=540 Y1=13230 X2=540 Y2=13230 Visible=False
Label lbDgr(0) Left=540 Top=13230 Width=300 Height=200 Caption="L" FontName="Arial" FontSize=7 Visible=False
Shape shDgr(0) Left=540 Top=13230 Width=195 Height=255 BorderStyle=1 BackStyle=1 FillStyle=0 FillColor=&HE1FFFF& Visible=False
Label lbYear(0) Left=540 Top=13230 Width=500 Height=250 Caption="2002" FontName="Arial" FontSize=8 Visible=False
Frame fmFooter Left=495 Top=15705 Width=10590 Height=555
  Label lbFooterF(0) Left=180 Top=180 Width=3435 Height=315 Caption=" "
  Label lbFooterF(1) Left=7335 Top=135 Width=3195 Height=315 Caption=" " Alignment=1
End
