# The cartridge transfer note (report 21): the header block with the two signature lines,
# repeated on every page, the column captions and the designed first row.
Page rptCartBill Width=595.5 Height=823.5 Orientation=1 Caption="Лист 1" Tag="1"
Defaults FontName="Liberation Sans" FontSize=8
Label lbReport(2) Left=21 Top=18 Width=255 Height=24 Caption="Внутреннее пермещение №" FontSize=18 FontBold=True
Label lbReport(0) Left=276 Top=18 Width=90 Height=24 Caption="Номер" FontSize=18 FontBold=True
Label lbReport(1) Left=366 Top=18 Width=30 Height=24 Caption="от" FontSize=18
Label lbReport(3) Left=396 Top=18 Width=159.75 Height=24 Caption="Дата" FontSize=18 FontBold=True
Label lbReport(4) Left=21 Top=62 Width=84 Height=14 Caption="Товар передал" FontSize=9.75
Line Line1(0) X1=105 Y1=75 X2=174 Y2=75
Label lbReport(5) Left=176 Top=62 Width=120 Height=14 Caption="Работник" FontSize=9.75
Label lbReport(9) Left=300 Top=62 Width=84 Height=14 Caption="Товар принял" FontSize=9.75
Line Line1(1) X1=384 Y1=75 X2=451.5 Y2=75
Label lbReport(8) Left=453.5 Top=62 Width=102.25 Height=14 Caption="Работник" FontSize=9.75
Label lbReport(6) Left=21 Top=80 Width=534.75 Height=17 Caption="Примечание" FontSize=12
Label lbReport(7) Left=300 Top=44 Width=255.75 Height=16 Caption="" FontSize=12 Visible=False
Frame fmHeader(1) Left=21 Top=99 Width=534.75 Height=27.75
  Label lbReportF(9) Left=0 Top=0 Width=31.5 Height=27.75 Caption="№ п/п" BorderStyle=1 Alignment=2 FontSize=9.75
  Label lbReportF(8) Left=30.75 Top=0 Width=60.75 Height=27.75 Caption="Штрих-код" BorderStyle=1 Alignment=2 FontSize=9.75
  Label lbReportF(4) Left=90.75 Top=0 Width=86.25 Height=27.75 Caption="Производитель" BorderStyle=1 Alignment=2 FontSize=9.75
  Label lbReportF(7) Left=176.25 Top=0 Width=53.25 Height=27.75 Caption="Тип" BorderStyle=1 Alignment=2 FontSize=9.75
  Label lbReportF(6) Left=228.75 Top=0 Width=128.25 Height=27.75 Caption="Картридж" BorderStyle=1 Alignment=2 FontSize=9.75
  Label lbReportF(5) Left=356.25 Top=0 Width=106.5 Height=27.75 Caption="Клиент" BorderStyle=1 Alignment=2 FontSize=9.75
  Label lbReportF(3) Left=462 Top=0 Width=72.75 Height=27.75 Caption="Примечание" BorderStyle=1 Alignment=2 FontSize=9.75
End
Label lbData1(0) Left=21 Top=126 Width=31.5 Height=15 Caption=" " BorderStyle=1 Alignment=2
Label lbData2(0) Left=51.75 Top=126 Width=60.75 Height=15 Caption=" " BorderStyle=1 Alignment=2
Label lbData3(0) Left=111.75 Top=126 Width=86.25 Height=15 Caption=" " BorderStyle=1
Label lbData4(0) Left=197.25 Top=126 Width=53.25 Height=15 Caption=" " BorderStyle=1
Label lbData5(0) Left=249.75 Top=126 Width=128.25 Height=15 Caption=" " BorderStyle=1
Label lbData6(0) Left=377.25 Top=126 Width=106.5 Height=15 Caption=" " BorderStyle=1
Label lbData7(0) Left=483 Top=126 Width=72.75 Height=15 Caption=" " BorderStyle=1
Frame fmFooter Left=21 Top=790 Width=534.75 Height=20
  Label lbFooterF(0) Left=0 Top=2 Width=250 Height=14 Caption=""
  Label lbFooterF(1) Left=284.75 Top=2 Width=250 Height=14 Caption="" Alignment=1
End
