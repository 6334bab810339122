# The cartridge passport for a pre-printed blank (22): the card, every stage of its
# life, the forecast and the memo, all within the blank's 5655 twips. Places in twips.
Page rptPassportBlank Width=11910 Height=16470 Orientation=1 Caption="Лист 1" Tag="1" ScaleMode=1
Defaults FontName="Liberation Sans" FontSize=8.25
Label lbReport(3) Left=60 Top=180 Width=3045 Height=495 Caption="ПАСПОРТ №" FontSize=12
Label lbReport(5) Left=1680 Top=0 Width=1530 Height=135 Caption="Штрих - код" Alignment=2 FontSize=6 Visible=False
Label lbReport(0) Left=1680 Top=120 Width=1530 Height=330 Caption=" " FontSize=12 Alignment=2
Shape shBC(0) Left=4010 Top=120 Width=15 Height=15 Visible=False
Image imVK Left=3300 Top=120 Width=330 Height=330 Visible=False
Label lbReport(4) Left=60 Top=675 Width=480 Height=315 Caption="Тип"
Label lbReport(6) Left=600 Top=540 Width=3825 Height=435 Caption=" " FontSize=9.75
Label lbReport(17) Left=4440 Top=675 Width=735 Height=315 Caption="Ресурс"
Label lbReport(14) Left=5220 Top=660 Width=330 Height=315 Caption=" "
Label lbReport(7) Left=60 Top=1080 Width=1125 Height=315 Caption="Владелец "
Label lbReport(8) Left=1260 Top=1020 Width=4365 Height=255 Caption=" "
Label lbReport(15) Left=0 Top=1365 Width=225 Height=375 Caption="#" BorderStyle=1 Alignment=2
Label lbReport(9) Left=210 Top=1365 Width=1290 Height=375 Caption="Тип цикла" BorderStyle=1 Alignment=2
Label lbReport(10) Left=1485 Top=1365 Width=1650 Height=375 Caption="Дата" BorderStyle=1 Alignment=2
Label lbReport(11) Left=3120 Top=1365 Width=1095 Height=375 Caption="Примечание" BorderStyle=1 Alignment=2
Label lbReport(12) Left=4200 Top=1365 Width=1395 Height=375 Caption="Исполнитель" BorderStyle=1 Alignment=2
Label lbData1(0) Left=0 Top=1725 Width=225 Height=270 Caption=" " BorderStyle=1 Alignment=2
Label lbData2(0) Left=210 Top=1725 Width=1290 Height=270 Caption=" " BorderStyle=1
Label lbData3(0) Left=1485 Top=1725 Width=1650 Height=270 Caption=" " BorderStyle=1 Alignment=2
Label lbData4(0) Left=3120 Top=1725 Width=1095 Height=270 Caption=" " BorderStyle=1 Alignment=2
Label lbData5(0) Left=4200 Top=1725 Width=1395 Height=270 Caption=" " BorderStyle=1
Label lbReport(1) Left=0 Top=1980 Width=5655 Height=240 Caption=" " FontBold=True
Label lbReport(13) Left=0 Top=2220 Width=5655 Height=240 Caption="Памятка пользователю!" FontBold=True
TextBox txtRemark Left=0 Top=2460 Width=5655 Height=900 Text=" "
